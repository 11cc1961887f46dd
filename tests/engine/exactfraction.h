// Exact fractions for the expected results of the conversion tests: a decimal as written, and
// sums, products and quotients of such, with no rounding until the result is shown the way the
// output box shows a number. Nothing here uses the engine, so an expected text cannot inherit
// a fault of the engine's arithmetic or of its result text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velq::testing {

__extension__ using Wide = __int128;

class ExactFraction {
public:
    ExactFraction(long long whole = 0) : m_num(whole), m_den(1) {}
    ExactFraction(Wide num, Wide den) : m_num(num), m_den(den) { normalise(); }

    // "1000", "0.0284", "-1.5", "3.86109375e-13", "1E-05"
    static ExactFraction decimal(std::string_view text)
    {
        std::size_t at = 0;
        const bool negative = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        Wide digits = 0;
        int exponent = 0;
        bool point = false;
        bool any = false;
        for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
            if (text[at] == '.' && !point) {
                point = true;
                continue;
            }
            if (text[at] < '0' || text[at] > '9')
                throw std::invalid_argument("not a decimal: " + std::string(text));
            digits = checkedMul(digits, 10) + (text[at] - '0');
            exponent -= point ? 1 : 0;
            any = true;
        }
        if (!any)
            throw std::invalid_argument("not a decimal: " + std::string(text));
        if (at < text.size())
            exponent += std::stoi(std::string(text.substr(at + 1)));
        return ExactFraction(negative ? -digits : digits, 1) * tenTo(exponent);
    }

    // 10^n, n of either sign.
    static ExactFraction tenTo(int n)
    {
        return n >= 0 ? ExactFraction(powerOfTen(n), 1) : ExactFraction(1, powerOfTen(-n));
    }

    // The exponent of the leading digit: 10^e <= |value| < 10^(e + 1). Not for zero.
    int decimalExponent() const
    {
        const ExactFraction magnitude(m_num < 0 ? -m_num : m_num, m_den);
        int exponent = 0;
        while (magnitude < tenTo(exponent))
            --exponent;
        while (!(magnitude < tenTo(exponent + 1)))
            ++exponent;
        return exponent;
    }

    friend ExactFraction operator+(const ExactFraction &a, const ExactFraction &b)
    {
        return {checkedAdd(checkedMul(a.m_num, b.m_den), checkedMul(b.m_num, a.m_den)),
                checkedMul(a.m_den, b.m_den)};
    }
    friend ExactFraction operator-(const ExactFraction &a, const ExactFraction &b)
    {
        return a + ExactFraction(-b.m_num, b.m_den);
    }
    friend ExactFraction operator*(const ExactFraction &a, const ExactFraction &b)
    {
        // Cross-cancel first, so that the products stay as small as the result allows.
        const Wide g1 = gcd(a.m_num, b.m_den);
        const Wide g2 = gcd(b.m_num, a.m_den);
        return {checkedMul(a.m_num / g1, b.m_num / g2), checkedMul(a.m_den / g2, b.m_den / g1)};
    }
    friend ExactFraction operator/(const ExactFraction &a, const ExactFraction &b)
    {
        if (b.m_num == 0)
            throw std::domain_error("division by zero");
        return a * ExactFraction(b.m_den, b.m_num);
    }
    friend bool operator<(const ExactFraction &a, const ExactFraction &b)
    {
        return checkedMul(a.m_num, b.m_den) < checkedMul(b.m_num, a.m_den);
    }
    friend bool operator==(const ExactFraction &, const ExactFraction &) = default;

    // The value as the output box shows a number: rounded to 15 significant digits, trailing
    // zeros and a trailing point dropped; fixed notation from 0.00001 up to (not including)
    // 1E+15, otherwise mantissa, 'E', sign and at least two exponent digits. A value that lies
    // exactly halfway between two 15-digit texts throws: which one shows depends on the double
    // the engine ends with, which no exact arithmetic can tell.
    std::string resultText() const
    {
        if (m_num == 0)
            return "0";
        const ExactFraction magnitude(m_num < 0 ? -m_num : m_num, m_den);
        int exponent = decimalExponent();
        constexpr int digitsShown = 15;
        const int shift = digitsShown - 1 - exponent;
        const ExactFraction scaled = magnitude * tenTo(shift);
        Wide whole = scaled.m_num / scaled.m_den;
        const Wide twiceRest = checkedMul(scaled.m_num % scaled.m_den, 2);
        if (twiceRest == scaled.m_den)
            throw std::domain_error("exactly halfway between two 15-digit texts");
        if (twiceRest > scaled.m_den)
            ++whole;
        if (whole == powerOfTen(digitsShown)) { // 9.99...95 and above became 10.00...0
            whole /= 10;
            ++exponent;
        }
        std::string digits = std::to_string(static_cast<long long>(whole));
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();

        std::string text = m_num < 0 ? "-" : "";
        if (exponent >= -5 && exponent < digitsShown) {
            if (exponent < 0) {
                text += "0." + std::string(-exponent - 1, '0') + digits;
            } else {
                const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
                if (digits.size() <= wholeDigits)
                    text += digits + std::string(wholeDigits - digits.size(), '0');
                else
                    text += digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
            }
        } else {
            text += digits.substr(0, 1);
            if (digits.size() > 1)
                text += "." + digits.substr(1);
            const int e = exponent < 0 ? -exponent : exponent;
            text += std::string("E") + (exponent < 0 ? "-" : "+") + (e < 10 ? "0" : "") +
                    std::to_string(e);
        }
        return text;
    }

private:
    static Wide gcd(Wide a, Wide b)
    {
        a = a < 0 ? -a : a;
        b = b < 0 ? -b : b;
        while (b != 0) {
            const Wide r = a % b;
            a = b;
            b = r;
        }
        return a == 0 ? 1 : a;
    }
    static Wide checkedMul(Wide a, Wide b)
    {
        Wide product = 0;
        if (__builtin_mul_overflow(a, b, &product))
            throw std::overflow_error("exact fraction beyond 128 bits");
        return product;
    }
    static Wide checkedAdd(Wide a, Wide b)
    {
        Wide sum = 0;
        if (__builtin_add_overflow(a, b, &sum))
            throw std::overflow_error("exact fraction beyond 128 bits");
        return sum;
    }
    static Wide powerOfTen(int n)
    {
        Wide power = 1;
        for (int i = 0; i < n; ++i)
            power = checkedMul(power, 10);
        return power;
    }

    void normalise()
    {
        if (m_den == 0)
            throw std::domain_error("zero denominator");
        if (m_den < 0) {
            m_num = -m_num;
            m_den = -m_den;
        }
        const Wide g = gcd(m_num, m_den);
        m_num /= g;
        m_den /= g;
    }

    Wide m_num;
    Wide m_den;
};

} // namespace velq::testing
