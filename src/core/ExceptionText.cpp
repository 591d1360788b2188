/*
 * Rethrows the current exception to sort it by type; bad_alloc is caught first because it is
 * itself a std::exception.
 */
#include "core/ExceptionText.h"

#include <exception>
#include <new>

QString currentExceptionText()
{
    try {
        throw;
    } catch (const std::bad_alloc &) {
        return QStringLiteral("文本太大");
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}
