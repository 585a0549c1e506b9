// Waiting in the window tests: the event loop runs until a condition holds, instead of
// fixed pauses.
#pragma once

#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <functional>

// Runs the event loop until done() holds or timeout_ms have passed; returns done().
inline bool WaitFor(const std::function<bool()>& done, int timeout_ms = 5000) {
  const wxLongLong end = wxGetLocalTimeMillis() + timeout_ms;
  while (!done()) {
    if (wxGetLocalTimeMillis() >= end)
      return done();
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
  return true;
}
