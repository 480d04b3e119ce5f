/*
 * Decodes the core's UTF-8 pet name for Qt, keeping a leading U+FEFF.
 */
#include "save/NameText.h"

#include <QStringDecoder>

namespace zorbik::save {

QString nameText(const std::string& name) {
    // Malformed bytes become replacement characters rather than failing.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
}

} // namespace zorbik::save
