// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the vCard parser and touches what it returns.
#include "contacts/VCardParser.h"

#include <cstddef>
#include <cstdint>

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
    return total < 0 ? 1 : 0;
}
