#pragma once

// Decoding a picture off the interface thread: the work runs on a thread of its own and its
// result comes back to the context object's thread, unless the context is gone by then.

#include "cover/CoverDecode.h"

#include <QObject>

#include <functional>

void decodeInBackground(QObject *context, std::function<DecodedPicture()> work,
                        std::function<void(const DecodedPicture &)> done);
