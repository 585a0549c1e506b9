// The guard that tells the form's own paints from the echoes of its controls' redraws.
#pragma once

class wxWindow;

// Whether the paint under way in `form` is its own: GTK asks for some of the form's ground,
// outside the area every shown child draws. Call it from the form's paint handler.
bool IsOwnPaint(const wxWindow& form);
