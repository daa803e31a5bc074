#include "core/exec_parameters.h"
