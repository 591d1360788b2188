#pragma once

#include <QString>

// A file size for people: "1023 bytes", "1.50 KB", "3.20 MB", "1.00 GB", "2.00 TB".
QString FormatSize(qint64 bytes);
