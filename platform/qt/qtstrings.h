// Internal to the platform layer: the contract speaks UTF-8, Qt speaks QString.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace velq::platform::detail {

inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQString(const QString &text)
{
    return text.toStdString();
}

} // namespace velq::platform::detail
