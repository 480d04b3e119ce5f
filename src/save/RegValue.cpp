#include "save/RegValue.h"

#include <QtEndian>

namespace zorbik::save {

QByteArray toUtf16Le(const QString& text) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

QString fromUtf16Le(const QByteArray& bytes) {
    QString text;
    text.reserve((bytes.size() + 1) / 2);
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    qsizetype i = 0;
    for (; i + 1 < bytes.size(); i += 2)
        text.append(QChar(qFromLittleEndian<quint16>(raw + i)));
    if (i < bytes.size())
        text.append(QChar(raw[i]));
    return text;
}

RegValue RegValue::string(const QString& text) {
    return {kRegString, toUtf16Le(text + QChar(0))};
}

RegValue RegValue::dword(quint32 value) {
    QByteArray data(4, Qt::Uninitialized);
    qToLittleEndian(value, data.data());
    return {kRegDword, data};
}

qsizetype RegValue::dataSize() const {
    if (!isText())
        return data.size();
    const QString chars = fromUtf16Le(data);
    qsizetype count = 0;
    for (qsizetype i = 0; i < chars.size(); ++i, ++count) {
        if (chars[i].isHighSurrogate() && i + 1 < chars.size() && chars[i + 1].isLowSurrogate())
            ++i;
    }
    return count;
}

QString RegValue::text() const {
    QString chars = fromUtf16Le(data);
    if (chars.endsWith(QChar(0)))
        chars.chop(1);
    return chars;
}

} // namespace zorbik::save
