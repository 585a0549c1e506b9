// The editor boundary's CP932 codec lives in the codec library, which the command-line tool
// shares; this name stays for the desktop program's sources.
#pragma once

#include "codec/cp932_codec.h"
