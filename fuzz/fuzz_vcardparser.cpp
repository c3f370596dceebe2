// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the vCard parser and touches what it returns.
// Parsed a second time with photos located instead of kept, every photo read
// back from its location must be the one the first parse kept.
#include "contacts/VCardParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class TextPhotoSource final : public PhotoSource
{
public:
    explicit TextPhotoSource(QByteArrayView text)
        : m_text(text)
    {
    }
    QByteArray encodedPhoto(qint64 offset, qint64 length, bool version21) const override
    {
        if (offset < 0 || length < 0 || offset + length > m_text.size())
            std::abort();
        return VCardParser::encodedPhoto(m_text.sliced(offset, length), version21);
    }

private:
    QByteArrayView m_text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const VCardParser::Result result = VCardParser::parse(text, QStringLiteral("fuzz.vcf"));
    qsizetype total = 0;
    for (const ContactRecord &record : result.records) {
        total += formattedFullName(record).size() + record.thumbnailImageData().size();
        for (const LabeledValue &phone : record.phoneNumbers())
            total += ContactLabels::localizedStringForLabel(phone.label).size();
    }
    const auto source = std::make_shared<const TextPhotoSource>(text);
    const VCardParser::Result located
        = VCardParser::parse(text, QStringLiteral("fuzz.vcf"), source);
    if (located.records.size() != result.records.size())
        std::abort();
    for (qsizetype i = 0; i < result.records.size(); ++i) {
        const ContactRecord &kept = result.records.at(i);
        const ContactRecord &found = located.records.at(i);
        if (kept.imageDataAvailable() != found.imageDataAvailable()
            || kept.encodedImageData() != found.encodedImageData())
            std::abort();
    }
    return total < 0 ? 1 : 0;
}
