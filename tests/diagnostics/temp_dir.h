// TempDir under the include path the shell tests still name; the fixture
// itself lives in support/temp_dir.h.
#pragma once

#include "support/temp_dir.h"
