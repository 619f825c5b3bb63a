// The services' tests take the shared temporary folder.
#pragma once

#include "tests/temp_dir.h"

using ServicesTempDir = TempDir;
