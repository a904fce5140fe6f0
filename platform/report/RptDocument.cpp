/*
 * Fills the tables behind compact items: a page's texts go into one buffer and fonts into the
 * document's list, so items hold only offsets and indexes.
 */
#include "RptDocument.h"

TRptItem& TRptPage::AddText(const TRptItem& box, QStringView value) {
    TRptItem& item = items.emplace_back(box);
    item.kind = TRptKind::Text;
    // The buffer's length before the append is the new text's offset.
    item.ref = quint32(text.size());
    item.extra = quint32(value.size());
    text.append(value);
    return item;
}

size_t TRptPage::MemoryBytes() const {
    return sizeof(TRptPage) + items.capacity() * sizeof(TRptItem) + size_t(text.capacity()) * sizeof(QChar);
}

int TRptDocument::FontIndex(const TRptFontSpec& font) {
    for (size_t i = 0; i < Fonts.size(); ++i)
        if (Fonts[i] == font)
            return int(i);
    Fonts.push_back(font);
    return int(Fonts.size() - 1);
}
