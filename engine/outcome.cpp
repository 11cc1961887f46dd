/*
 * Fills an output text's fixed buffer, dropping characters past the 31st.
 */
#include "outcome.h"

#include <algorithm>

namespace velq::engine {

OutputText::OutputText(std::string_view text) : m_size(std::min(text.size(), capacity))
{
    std::copy_n(text.data(), m_size, m_chars.data());
}

} // namespace velq::engine
