#include "ebook/EpubDrm.h"

#include "ebook/EpubError.h"
#include "ebook/EpubZip.h"

#include <QXmlStreamReader>

namespace {

bool isFontObfuscation(QStringView algorithm)
{
    return algorithm == u"http://www.idpf.org/2008/embedding" || algorithm == u"http://ns.adobe.com/pdf/enc#RC";
}

// Whether encryption.xml names any method that is not font obfuscation; a file that cannot be
// understood counts as protection, since its entries cannot be read either.
bool encryptsMoreThanFonts(const QByteArray &encryption)
{
    QXmlStreamReader xml(encryption);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"EncryptionMethod"
            && !isFontObfuscation(xml.attributes().value(QStringLiteral("Algorithm"))))
            return true;
    }
    return xml.hasError();
}

} // namespace

void refuseProtectedBook(EpubZip &zip)
{
    const std::optional<QByteArray> encryption = zip.read(QStringLiteral("META-INF/encryption.xml"));
    if (zip.contains(QStringLiteral("META-INF/rights.xml")) || (encryption && encryptsMoreThanFonts(*encryption)))
        throw EpubError{QStringLiteral("此书受DRM保护，无法读取：请先用购书的阅读软件打开，或换用无DRM的版本")};
}
