#pragma once

// A cover search service on 127.0.0.1. Its answer depends on the book name searched:
// - TwoPictures: a 300 x 480 red PNG, a broken picture, a 600 x 960 blue JPEG, a missing
//   picture and an address of another scheme, in that order;
// - EmptyList: an empty JSON array;
// - NotAList: a JSON object;
// - any other name: an empty answer.

#include "LocalHttpServer.h"

#include <QImage>
#include <QString>

#include <mutex>

class CoverServer {
public:
    static inline const QString TwoPictures = QStringLiteral("两张 图");
    static inline const QString EmptyList = QStringLiteral("空数组");
    static inline const QString NotAList = QStringLiteral("不是数组");

    CoverServer();

    bool isRunning() const { return m_running; }
    // What the coverServer setting is given.
    QString address() const;
    // The book name of the last search as the server decoded it.
    QString lastBookName() const;

    static QImage narrowPicture(); // the 300 x 480 red one
    static QImage widePicture();   // the 600 x 960 blue one

private:
    LocalHttpServer m_http;
    bool m_running = false;
    mutable std::mutex m_mutex;
    QString m_lastBookName;
};
