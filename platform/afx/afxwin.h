// The framework's window classes; everything a framework application includes.
#pragma once

#include "afx.h"
