/*
 * Judges each reader's results against a sample and keeps the judgements as one Record per
 * picture, with an Outcome per reader in readers_ order. It then prints tables from those records
 * and writes them out. Every printer takes a filter that chooses records, and Applies leaves peer
 * readers out of pictures whose symbology they lack, while Corvane's family always counts.
 * readers_ is a reference, so the reader list must outlive the Results, and each record must carry
 * an outcome for every reader.
 */
#include "Results.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace bench {

std::string Listed(const std::vector<Decoded>& found)
{
    std::string got;
    for (const Decoded& d : found)
        got += (got.empty() ? "" : ", ") + d.text + (d.score >= 0 ? " (" + std::to_string(d.score) + ")" : "");
    return "[" + got + "]";
}

Outcome Judge(const Sample& sample, const BenchReader& reader, const Reading& reading)
{
    Outcome o;
    o.aborted = reading.aborted;
    o.microseconds = reading.microseconds;
    o.found = Listed(reading.found);
    for (const Decoded& d : reading.found) {
        if (Accepts(sample, reader.family, d.text)) {  // the same symbol read twice is no error
            o.read = true;
            continue;
        }
        // Every result the sample does not accept counts, so one picture can add several wrong
        // results and still be read.
        ++o.wrong;
        o.wrongAt100 += d.score == 100;
    }
    return o;
}

bool Results::Applies(std::size_t reader, const Record& record) const
{
    return record.peersRead || readers_[reader].family == ReaderFamily::Corvane;
}

void Results::PrintSummary(const std::string& title, const RecordFilter& filter) const
{
    // A filter that matches no record prints nothing, not even the title.
    if (std::none_of(records_.begin(), records_.end(), filter))
        return;
    std::printf("\n%s\n", title.c_str());
    std::printf("  %-10s %13s %8s %7s %7s %7s %9s %10s %9s\n", "reader", "read", "", "wrong", "at 100", "aborts", "total s",
                "median ms", "p95 ms");
    for (std::size_t r = 0; r < readers_.size(); ++r) {
        int images = 0, read = 0, wrongImages = 0, wrong100 = 0, aborted = 0;
        std::vector<double> times;
        for (const Record& rec : records_) {
            if (!filter(rec) || !Applies(r, rec))
                continue;
            const Outcome& o = rec.outcomes[r];
            ++images;
            read += o.read;
            // wrong counts pictures with at least one wrong result, while at 100 counts the
            // results themselves.
            wrongImages += o.wrong > 0;
            wrong100 += o.wrongAt100;
            aborted += o.aborted;
            if (!o.aborted)
                times.push_back(o.microseconds);
        }
        // A reader that applies to none of the matching pictures gets no row.
        if (images == 0)
            continue;
        const TimeSummary t = Summarise(times);
        // totalMs / 1000 prints seconds; 45 of 50 pictures read shows as 45 / 50 and 90.0 %.
        std::printf("  %-10s %6d / %-5d %6.1f %% %7d %7d %7d %9.3f %10.2f %9.2f\n", readers_[r].label, read, images,
                    100.0 * read / images, wrongImages, wrong100, aborted, t.totalMs / 1000, t.medianMs, t.p95Ms);
    }
    std::printf("  (wrong: pictures with a result that is not the expected text; at 100: such results at score 100;\n"
                "   times over the pictures read without an abort)\n");
}

void Results::PrintBreakdown(const std::string& title, const RecordFilter& filter,
                             const std::function<std::string(const Record&)>& key) const
{
    std::vector<std::string> keys;
    // Row keys come in the order first seen; key is called again for each row and cell, so it must
    // give the same text for a record every time.
    for (const Record& rec : records_)
        if (filter(rec) && std::find(keys.begin(), keys.end(), key(rec)) == keys.end())
            keys.push_back(key(rec));
    if (keys.empty())
        return;
    std::vector<std::size_t> columns;  // readers that apply to at least one matching picture
    for (std::size_t r = 0; r < readers_.size(); ++r)
        if (std::any_of(records_.begin(), records_.end(), [&](const Record& rec) { return filter(rec) && Applies(r, rec); }))
            columns.push_back(r);
    std::printf("\n%s (read %%)\n  %-22s %6s", title.c_str(), "", "images");
    for (const std::size_t r : columns)
        std::printf(" %10s", readers_[r].label);
    std::printf("\n");
    for (const std::string& k : keys) {
        std::printf("  %-22s", k.c_str());
        int images = 0;
        for (const Record& rec : records_)
            images += filter(rec) && key(rec) == k;
        std::printf(" %6d", images);
        for (const std::size_t r : columns) {
            int applicable = 0, read = 0;
            for (const Record& rec : records_)
                if (filter(rec) && key(rec) == k && Applies(r, rec)) {
                    ++applicable;
                    read += rec.outcomes[r].read;
                }
            // A dash where the reader applies to none of the row's pictures, so a peer's missing
            // symbology does not show as 0 %.
            if (applicable == 0)
                std::printf(" %10s", "-");
            else
                std::printf(" %9.1f%%", 100.0 * read / applicable);
        }
        std::printf("\n");
    }
}

void Results::PrintFalsePositives(const std::string& title, const RecordFilter& filter) const
{
    // Columns are the groups of the matching records, first seen first; Applies is not consulted
    // here, so every reader is counted on every matching picture.
    std::vector<std::string> kinds;
    for (const Record& rec : records_)
        if (filter(rec) && std::find(kinds.begin(), kinds.end(), rec.group) == kinds.end())
            kinds.push_back(rec.group);
    if (kinds.empty())
        return;
    std::printf("\n%s (pictures with any result)\n  %-10s", title.c_str(), "reader");
    for (const std::string& k : kinds)
        std::printf(" %*s", static_cast<int>(std::max<std::size_t>(k.size(), 9)), k.c_str());
    std::printf(" %9s %7s %7s %9s %10s %9s\n", "all", "results", "at 100", "total s", "median ms", "p95 ms");
    for (std::size_t r = 0; r < readers_.size(); ++r) {
        std::printf("  %-10s", readers_[r].label);
        int all = 0, results = 0, at100 = 0, images = 0;
        std::vector<double> times;
        for (const std::string& k : kinds) {
            int hit = 0, n = 0;
            for (const Record& rec : records_)
                if (filter(rec) && rec.group == k) {
                    const Outcome& o = rec.outcomes[r];
                    ++n;
                    // hit counts pictures with any result, while results adds up the results
                    // themselves.
                    hit += o.wrong > 0;
                    results += o.wrong;
                    at100 += o.wrongAt100;
                    // Times are pooled over all groups for the reader's timing columns, leaving
                    // out aborted runs.
                    if (!o.aborted)
                        times.push_back(o.microseconds);
                }
            const std::string cell = std::to_string(hit) + "/" + std::to_string(n);
            std::printf(" %*s", static_cast<int>(std::max<std::size_t>(k.size(), 9)), cell.c_str());
            all += hit;
            images += n;
        }
        const TimeSummary t = Summarise(times);
        const std::string cell = std::to_string(all) + "/" + std::to_string(images);
        std::printf(" %9s %7d %7d %9.3f %10.2f %9.2f\n", cell.c_str(), results, at100, t.totalMs / 1000, t.medianMs, t.p95Ms);
    }
}

bool Results::WriteTimes(const std::string& path) const
{
    std::ofstream out(path);
    out << "set\tpicture\treader\tmicroseconds\tread\twrong\tresults\n";
    // One line per picture and applicable reader; the last field is the bracketed list from
    // Listed.
    for (const Record& rec : records_)
        for (std::size_t r = 0; r < readers_.size(); ++r)
            if (Applies(r, rec)) {
                const Outcome& o = rec.outcomes[r];
                out << rec.set << '\t' << rec.id << '\t' << readers_[r].label << '\t' << o.microseconds << '\t'
                    << o.read << '\t' << o.wrong << '\t' << o.found << '\n';
            }
    // False when the file could not be opened or a write has failed by this point.
    return static_cast<bool>(out);
}

}  // namespace bench
