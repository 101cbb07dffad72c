#pragma once

#include <QString>
#include <optional>
#include <utility>

// Why a store call failed. Only damage (a corrupt file, or one that is no database) justifies
// setting the store aside; every other failure leaves the file where it is.
enum class StoreErrorKind {
    None,
    Corrupt, // the file is damaged
    NotADatabase, // the file is no SQLite database
    Foreign, // a SQLite file of another program
    NewerVersion, // written by a newer version of the application
    Locked, // another process holds the store
    DiskFull,
    ReadOnly,
    Io,
    Other,
};

[[nodiscard]] inline bool isDamage(StoreErrorKind kind)
{
    return kind == StoreErrorKind::Corrupt || kind == StoreErrorKind::NotADatabase;
}

// The kind of a failed system call's error number (a full disk, a read-only folder, ...).
[[nodiscard]] StoreErrorKind systemErrorKind(int systemError);

// A message for the user: what happened and what they can do about it, with the store's own
// wording of the failure at the end.
[[nodiscard]] QString storeErrorMessage(StoreErrorKind kind, const QString &detail);

// The outcome of a store call that can fail: a value, or the reason it failed.
template<typename T> class [[nodiscard]] StoreResult {
public:
    StoreResult(T value)
        : m_value(std::move(value))
    {
    }
    [[nodiscard]] static StoreResult failure(const QString &error, StoreErrorKind kind = StoreErrorKind::Other)
    {
        StoreResult result;
        result.m_detail = error;
        result.m_kind = kind == StoreErrorKind::None ? StoreErrorKind::Other : kind;
        return result;
    }
    // Carries another call's failure on, with its kind and detail.
    template<typename Failed> [[nodiscard]] static StoreResult failureOf(const Failed &failed)
    {
        return failure(failed.detail(), failed.errorKind());
    }

    [[nodiscard]] bool isOk() const { return m_value.has_value(); }
    [[nodiscard]] const T &value() const & { return *m_value; }
    [[nodiscard]] T &value() & { return *m_value; }
    // A reference into a temporary result would dangle (`for (x : fetch().value())`); take the
    // value out instead.
    const T &value() const && = delete;
    [[nodiscard]] T takeValue() { return std::move(*m_value); }
    // The value, or the fallback when the call failed (most callers treat a failed fetch as empty).
    [[nodiscard]] T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    // What failed and what the user can do about it.
    [[nodiscard]] QString error() const { return storeErrorMessage(m_kind, m_detail); }
    // The failure in the store's own words.
    [[nodiscard]] const QString &detail() const { return m_detail; }
    [[nodiscard]] StoreErrorKind errorKind() const { return m_kind; }

private:
    StoreResult() = default;

    std::optional<T> m_value;
    QString m_detail;
    StoreErrorKind m_kind = StoreErrorKind::None;
};

// The outcome of a store call without a value.
class [[nodiscard]] StoreStatus {
public:
    StoreStatus() = default;
    [[nodiscard]] static StoreStatus failure(const QString &error, StoreErrorKind kind = StoreErrorKind::Other)
    {
        StoreStatus status;
        status.m_detail = error;
        status.m_kind = kind == StoreErrorKind::None ? StoreErrorKind::Other : kind;
        return status;
    }
    // Carries another call's failure on, with its kind and detail.
    template<typename Failed> [[nodiscard]] static StoreStatus failureOf(const Failed &failed)
    {
        return failure(failed.detail(), failed.errorKind());
    }
    [[nodiscard]] bool isOk() const { return m_kind == StoreErrorKind::None; }
    // What failed and what the user can do about it.
    [[nodiscard]] QString error() const { return storeErrorMessage(m_kind, m_detail); }
    // The failure in the store's own words.
    [[nodiscard]] const QString &detail() const { return m_detail; }
    [[nodiscard]] StoreErrorKind errorKind() const { return m_kind; }

private:
    QString m_detail;
    StoreErrorKind m_kind = StoreErrorKind::None;
};
