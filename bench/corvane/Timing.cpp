/*
 * Reads one page with one reader and keeps the fastest of several runs, either in this process or
 * in a forked child that hands its Reading back through a pipe as text. Serialise runs in the
 * child and Deserialise in the parent, so the two formats must change together. A child that dies,
 * exits with a non-zero status or sends text that does not parse gives an aborted Reading. Median,
 * Percentile and Summarise turn per-picture microseconds into milliseconds over a set.
 */
#include "Timing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

Reading Time(const Reader& read, Grey& page, int repeats)
{
    Reading best;
    // Any measured time is smaller than this, so the first run always sets it; with zero repeats
    // it stays 1e300 and nothing is found.
    best.microseconds = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<Decoded> found = read(page);
        const auto stop = std::chrono::steady_clock::now();
        best.microseconds = std::min(best.microseconds, std::chrono::duration<double, std::micro>(stop - start).count());
        // What the first run read: a reader that keeps state between calls (ZBar's scanner) may
        // read a picture differently the next time, and which run was fastest must not decide.
        if (i == 0)
            best.found = std::move(found);
    }
    return best;
}

namespace {

// "microseconds\n" then "score length\n" + text for each result: texts may hold any byte.
std::string Serialise(const Reading& reading)
{
    std::string message = std::to_string(reading.microseconds) + "\n";
    for (const Decoded& d : reading.found)
        message += std::to_string(d.score) + " " + std::to_string(d.text.size()) + "\n" + d.text;
    return message;
}

bool Deserialise(const std::string& message, Reading& reading)
{
    std::size_t end = message.find('\n');
    if (end == std::string::npos)
        return false;
    reading.microseconds = std::stod(message.substr(0, end));
    for (std::size_t at = end + 1; at < message.size();) {
        const std::size_t space = message.find(' ', at), line = message.find('\n', at);
        if (space == std::string::npos || line == std::string::npos || space > line)
            return false;
        const int score = std::stoi(message.substr(at, space - at));
        const std::size_t length = std::stoul(message.substr(space + 1, line - space - 1));
        // The length prefix lets a text hold spaces and newlines: "5.0\n3 4\nab\ncd" gives score 3
        // and text "ab\ncd".
        if (line + 1 + length > message.size())
            return false;
        reading.found.push_back({message.substr(line + 1, length), score});
        at = line + 1 + length;
    }
    return true;
}

}  // namespace

Reading Isolated(const Reader& read, Grey& page, int repeats)
{
    int fds[2];
    // If no pipe or child can be made, the reader runs here, without isolation.
    if (pipe(fds) != 0)
        return Time(read, page, repeats);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return Time(read, page, repeats);
    }
    if (child == 0) {
        close(fds[0]);
        const std::string message = Serialise(Time(read, page, repeats));
        const char* p = message.data();
        for (std::size_t left = message.size(); left > 0;) {
            const ssize_t n = ::write(fds[1], p, left);
            if (n <= 0)
                break;
            p += n, left -= static_cast<std::size_t>(n);
        }
        // _exit skips the parent's copied stdio buffers and static destructors, so nothing is
        // flushed or torn down twice.
        _exit(0);
    }
    // The write end is closed here so that read sees end of file once the child has closed its
    // copy.
    close(fds[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waited for only after the pipe is drained: a child writing more than the pipe holds would
    // block forever if the parent waited first.
    waitpid(child, &status, 0);
    Reading reading;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Deserialise(message, reading)) {
        // Drops any results parsed before the failure.
        reading = {};
        reading.aborted = true;
    }
    return reading;
}

Reading Run(const BenchReader& reader, Grey& page)
{
    return reader.isolated ? Isolated(reader.read, page, reader.repeats) : Time(reader.read, page, reader.repeats);
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // For an even count the two middle values are averaged: 1, 2, 3, 4 gives 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // Ten values and q 0.95 give rank ceil(9.5) = 10, the largest; q 0 gives rank 0, raised to 1,
    // the smallest.
    const auto rank = static_cast<std::size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(v.size())));
    return v[std::max<std::size_t>(rank, 1) - 1];
}

TimeSummary Summarise(const std::vector<double>& us)
{
    double total = 0;
    for (const double t : us)
        total += t;
    return {total / 1000, Median(us) / 1000, Percentile(us, 0.95) / 1000};
}

}  // namespace bench
