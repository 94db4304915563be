/*
 * Builds the date text by editing the locale's own long pattern, so the order of day, month and
 * year stays the locale's; the day is taken in local time.
 */
#include "foundation/date_texts.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

std::string mediumDateText(std::chrono::system_clock::time_point date) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Longest form first: removing the bare "dddd" earlier would leave its comma behind.
    format.remove(QStringLiteral("dddd, ")).remove(QStringLiteral("dddd ")).remove(QStringLiteral("dddd"));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(QDateTime::fromSecsSinceEpoch(seconds).date(), format.trimmed()).toStdString();
}
