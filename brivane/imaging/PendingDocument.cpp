/*
 * Keeps the file's bytes until pixels are needed. Encode first offers the request to EncodeDirect;
 * only when that declines does Decoded run decode_. Decoded runs it once, keeping either the
 * LoadedImage or its error, so later calls never decode again.
 */
#include "imaging/PendingDocument.h"

LoadedImage* PendingDocument::Decoded(QString& error) const
{
    if (!decoded_ && decodeError_.isEmpty()) {
        decoded_ = decode_(decodeError_);
        // A decoder that fails without a reason still leaves a non-empty error, which also stops
        // any retry.
        if (!decoded_ && decodeError_.isEmpty())
            decodeError_ = QStringLiteral("not a readable image");
        // A depth set through ConvertDepth before decoding is applied here.
        if (decoded_)
            decoded_->ConvertDepth(depth_);
    }
    error = decodeError_;
    return decoded_.get();
}

QImage PendingDocument::ToQImage() const
{
    QString error;
    const LoadedImage* doc = Decoded(error);
    return doc ? doc->ToQImage() : QImage();
}

QString PendingDocument::Damage() const
{
    return decoded_ ? decoded_->Damage() : QString();
}

void PendingDocument::ConvertDepth(ColorDepth depth)
{
    depth_ = depth;
    if (decoded_)
        decoded_->ConvertDepth(depth);
}

EncodeResult PendingDocument::Encode(const SaveRequest& request) const
{
    if (std::optional<EncodeResult> direct = EncodeDirect(source_, request, depth_))
        return *std::move(direct);
    QString error;
    const LoadedImage* doc = Decoded(error);
    if (!doc)
        return {{}, error};
    // A damaged decode is refused for saving, though ToQImage still shows what was decoded.
    if (const QString damage = doc->Damage(); !damage.isEmpty())
        return {{}, DamagedSourceReason(damage)};
    return doc->Encode(request);
}
