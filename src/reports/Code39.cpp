/*
 * Turns a label's text into a bar code image: the outer asterisks come off, zint encodes the rest
 * into a bitmap, and the pixels are copied into a QImage.
 */
#include "reports/Code39.h"

#include <QByteArray>

#include <zint.h>

#include <cstring>
#include <memory>

namespace tervix {

QImage code39Bars(const QString& text)
{
    // "*0042*" becomes "0042"; "**" leaves nothing and gives a null image.
    QString data = text;
    if (data.size() >= 2 && data.startsWith(u'*') && data.endsWith(u'*'))
        data = data.mid(1, data.size() - 2);
    if (data.isEmpty())
        return {};
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return {};
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    symbol->height = 30;
    symbol->scale = 1;
    const QByteArray bytes = data.toLatin1();
    // Results below ZINT_ERROR are warnings, and the image is still used.
    if (ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                   int(bytes.size()), 0) >= ZINT_ERROR)
        return {};
    QImage image(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB888);
    // Copied row by row because QImage pads its lines to four bytes and zint does not: 101 pixels
    // take 303 bytes in zint's bitmap and 304 in the image.
    for (int y = 0; y < symbol->bitmap_height; ++y)
        std::memcpy(image.scanLine(y), symbol->bitmap + std::size_t(y) * symbol->bitmap_width * 3,
                    std::size_t(symbol->bitmap_width) * 3);
    return image;
}

} // namespace tervix
