#pragma once

// Dates as the views show them. Interface thread (the user's locale is read at each call).

#include <chrono>
#include <string>

// The locale's medium date without a time: its long form with the month abbreviated and no
// weekday ("Jan 5, 2026" in American English).
std::string mediumDateText(std::chrono::system_clock::time_point date);
