#pragma once
// One reader on one page: what it read and how long it took, optionally in a child process.

#include "Readers.h"

#include <vector>

namespace bench {

struct Reading {
    std::vector<Decoded> found;
    double microseconds = 0;
    bool aborted = false;  // the reader took its process down
};

// The best time of `repeats` runs, with what the first run read.
Reading Time(const Reader& read, Grey& page, int repeats);

// Time in a child process, handed back through a pipe. ZXing-C++ 1.4 as Debian builds it aborts
// on an assertion for some pages (Result::operator== on a result seen on several rows); a child
// keeps that from ending the benchmark. The time is measured inside the child, so the fork costs
// the reader nothing.
Reading Isolated(const Reader& read, Grey& page, int repeats);

// Either, as the reader asks.
Reading Run(const BenchReader& reader, Grey& page);

double Median(std::vector<double> values);
// The value that a share `q` (0..1) of the values do not exceed, by nearest rank: the 95th
// percentile of 20 values is the 19th smallest. 0 for no values.
double Percentile(std::vector<double> values, double q);

// Over a set of pictures: what a program reading all of them pays, and what one picture costs.
struct TimeSummary {
    double totalMs = 0, medianMs = 0, p95Ms = 0;
};
TimeSummary Summarise(const std::vector<double>& microseconds);

}  // namespace bench
