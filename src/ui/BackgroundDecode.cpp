/*
 * Runs a picture decode on a new QThread. The result lives in a shared pointer held by both the
 * work and the completion handler.
 */
#include "ui/BackgroundDecode.h"

#include <QThread>

#include <memory>

void decodeInBackground(QObject *context, std::function<DecodedPicture()> work,
                        std::function<void(const DecodedPicture &)> done)
{
    auto result = std::make_shared<DecodedPicture>();
    QThread *thread = QThread::create([work = std::move(work), result] { *result = work(); });
    // With context as receiver, done runs on context's thread, and Qt drops the connection once
    // context is destroyed.
    QObject::connect(thread, &QThread::finished, context, [result, done = std::move(done)] { done(*result); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
