/*
 * Serves a fake cover search on a LocalHttpServer, plus three picture paths whose bytes are
 * encoded once in the constructor and copied into each handler. The search handler stores the
 * decoded "kw" parameter under the mutex, so lastBookName can read it from the test thread while
 * the server thread writes it. It then answers with the JSON text chosen by that name. All routes
 * are registered before start, and isRunning only reports whether start succeeded.
 */
#include "CoverServer.h"

#include <QBuffer>

namespace {

std::string encoded(const QImage &image, const char *format)
{
    // The QBuffer writes straight into bytes, so after save the array holds the whole encoded
    // file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

QImage filled(int width, int height, Qt::GlobalColor colour)
{
    // Format_RGB32 with one fill colour gives every pixel the same value, so a test can tell the
    // two pictures apart by size and colour alone.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

QImage CoverServer::narrowPicture() { return filled(300, 480, Qt::red); }

QImage CoverServer::widePicture() { return filled(600, 960, Qt::blue); }

CoverServer::CoverServer()
{
    httplib::Server &server = m_http.server();
    const std::string narrow = encoded(narrowPicture(), "PNG");
    const std::string wide = encoded(widePicture(), "JPG");
    server.Get("/webh/mysoft/getImage.php", [this](const httplib::Request &request, httplib::Response &response) {
        // The parameter is decoded to UTF-8 text here, which is what lastBookName reports back to
        // tests searching with Chinese names.
        const QString name = QString::fromStdString(request.get_param_value("kw"));
        {
            std::lock_guard lock(m_mutex);
            m_lastBookName = name;
        }
        // Stays empty for any name other than the three constants, so such searches get an empty
        // body still labelled application/json.
        std::string answer;
        if (name == TwoPictures) {
            // Order is narrow, broken, wide, missing, then an ftp address. "/p/missing.png" has no
            // handler on this server and "/p/broken.jpg" serves bytes that are not a picture.
            answer = QStringLiteral(R"(["%1", "%2", "%3", "%4", "ftp://127.0.0.1/x.png"])")
                         .arg(m_http.url(QStringLiteral("/p/narrow.png")), m_http.url(QStringLiteral("/p/broken.jpg")),
                              m_http.url(QStringLiteral("/p/wide.jpg")), m_http.url(QStringLiteral("/p/missing.png")))
                         .toStdString();
        } else if (name == EmptyList) {
            answer = "[]";
        } else if (name == NotAList) {
            answer = R"({"pictures": ["x"]})";
        }
        response.set_content(answer, "application/json");
    });
    // The encoded bytes are captured by value, so the handlers do not depend on the constructor's
    // locals once it returns.
    server.Get("/p/narrow.png", [narrow](const httplib::Request &, httplib::Response &response) {
        response.set_content(narrow, "image/png");
    });
    server.Get("/p/wide.jpg", [wide](const httplib::Request &, httplib::Response &response) {
        response.set_content(wide, "image/jpeg");
    });
    server.Get("/p/broken.jpg", [](const httplib::Request &, httplib::Response &response) {
        response.set_content("\xFF\xD8\xFF\xE0 this is no picture", "image/jpeg");
    });
    // Called last so that no request can arrive before every route exists.
    m_running = m_http.start();
}

// An empty path gives the server's base address, the value a coverServer setting expects.
QString CoverServer::address() const { return m_http.url(QString()); }

QString CoverServer::lastBookName() const
{
    std::lock_guard lock(m_mutex);
    return m_lastBookName;
}
