#pragma once

#include <QByteArrayView>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace wms {

// A quantity or an amount as the database holds it: a decimal number, exact
// to nine places, that adds, subtracts and compares without the binary
// rounding of double (0.1 + 0.2 is 0.3). Values come from the database
// exactly (a numeric cell), from a plain number text ("12.5") or from what a
// user typed in the workstation's notation; they go back as a plain literal
// (SQL_Value with "N" writes it as it stands) or as the workstation shows it.
class Decimal
{
public:
    static constexpr int Places = 9;

    Decimal() = default;
    explicit Decimal(qint64 whole) : m_units(static_cast<__int128>(whole) * scale()) {}

    // "12", "-1.5", ".5", "1e3" (a "." point, no grouping); nothing otherwise.
    static std::optional<Decimal> fromPlainText(const QString &text);
    // The same read from a driver's bytes (ASCII digits), with no text made.
    static std::optional<Decimal> fromPlainBytes(QByteArrayView text);
    // A database cell (a numeric read exactly, an integer, a double) or a
    // plain number text; nothing for a null or a text that is no number.
    static std::optional<Decimal> fromValue(const QVariant &value);
    // A typed text in the workstation's notation (its separators); a blank
    // text is zero, a text that is no number gives nothing.
    static std::optional<Decimal> fromTyped(const QString &text);
    // As fromTyped, zero for a text that is no number (as To_Number reads it).
    static Decimal typed(const QString &text);
    // A cell of a result set (fromValue), zero for a null or a text that is no number.
    static Decimal value(const QVariant &value);
    // The number a stored text starts with, "." as its point ("12.5 m3" is
    // 12.5, " -3kg" is -3); zero when it starts with none.
    static Decimal leading(const QString &text);

    Decimal operator+(const Decimal &other) const { return fromUnits(m_units + other.m_units); }
    Decimal operator-(const Decimal &other) const { return fromUnits(m_units - other.m_units); }
    Decimal operator-() const { return fromUnits(-m_units); }
    // Rounded half away from zero to nine places.
    Decimal operator*(const Decimal &other) const;
    // This divided by a divisor that is not zero, rounded half away from zero
    // to nine places (zero for a zero divisor: callers guard it).
    Decimal divided(const Decimal &divisor) const;
    // How many whole times a divisor goes into this, exactly, truncated
    // toward zero (3.3 in 33 is 10; zero for a zero divisor: callers guard it).
    qint64 wholeTimes(const Decimal &divisor) const;
    Decimal &operator+=(const Decimal &other) { m_units += other.m_units; return *this; }
    Decimal &operator-=(const Decimal &other) { m_units -= other.m_units; return *this; }

    friend bool operator==(const Decimal &a, const Decimal &b) { return a.m_units == b.m_units; }
    friend bool operator!=(const Decimal &a, const Decimal &b) { return a.m_units != b.m_units; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return a.m_units < b.m_units; }
    friend bool operator<=(const Decimal &a, const Decimal &b) { return a.m_units <= b.m_units; }
    friend bool operator>(const Decimal &a, const Decimal &b) { return a.m_units > b.m_units; }
    friend bool operator>=(const Decimal &a, const Decimal &b) { return a.m_units >= b.m_units; }

    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    // Rounded half away from zero to the given places (0 to 9).
    Decimal rounded(int places) const;
    // Rounded as rounded(places) and counted in units of its last place:
    // 12.345 to two places is 1235 (cents).
    qint64 scaled(int places) const;
    // The decimals the value has of its own, trailing zeros aside (0 to 9).
    int ownPlaces() const;

    // The exact product of two plain number texts (as fromPlainText reads
    // them) with every digit kept, past the nine places and the range a
    // Decimal holds: "0.3333333333333333" x "3" is "0.9999999999999999". A
    // plain text as toString writes it; nothing when either is no number.
    static std::optional<QString> exactProduct(const QString &a, const QString &b);

    // The plain number with a "." point and no trailing zeros ("0.3", "-12").
    QString toString() const;
    // The plain number rounded to places (0 to 9) with that many decimals ("6.30").
    QString fixed(int places) const;
    // As the workstation writes it (its decimal separator, no grouping).
    QString shown() const;
    // For SQL_Value and the formatting helpers: the value as a variant.
    QVariant toVariant() const { return QVariant::fromValue(*this); }
    double toDouble() const;

private:
    static constexpr __int128 scale() { return 1000000000; }
    static Decimal fromUnits(__int128 units)
    {
        Decimal d;
        d.m_units = units;
        return d;
    }

    __int128 m_units = 0;
};

} // namespace wms

Q_DECLARE_METATYPE(wms::Decimal)
