/*
 * Holds the four loaders in one table and finds a decoder's loader by walking it in order;
 * single-picture sources report one page.
 */
#include "imaging/SourceLoader.h"

#include <array>

namespace {

const std::array<const SourceLoader*, 4> kLoaders{&kMagickSource, &kPdfSource, &kRawSource, &kHeifSource};

}  // namespace

int OnePage(const QByteArray&, std::string_view) { return 1; }

const SourceLoader& LoaderFor(SourceDecoder decoder)
{
    for (const SourceLoader* loader : kLoaders) {
        if (loader->decoder == decoder)
            return *loader;
    }
    return kMagickSource;  // every decoder has a row; unreachable
}
