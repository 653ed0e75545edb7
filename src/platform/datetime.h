#pragma once

// A date-time is days since 1899-12-30, with the time of day as the fraction.
using DateTime = double;

DateTime nowLocal(); // the local date-time to the millisecond
