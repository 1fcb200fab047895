#pragma once
// Numbers as text in any locale: a point for the decimals, at most 4 decimals, no trailing zeros.

#include <string>

std::string MillimetreText(double v);
