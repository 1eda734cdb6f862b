#include "browser/fieldtext.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <cstring>

QString fieldText(const char *bytes, std::size_t width)
{
    const void *nul = std::memchr(bytes, '\0', width);
    const auto length = nul ? static_cast<const char *>(nul) - bytes : static_cast<qsizetype>(width);
    const QByteArrayView text(bytes, length);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    return utf8.hasError() ? QString::fromLatin1(text) : decoded;
}
