#pragma once

// Sets a program-wide setting (a wait, a schedule) through its setter for the life of the object,
// then puts back what its getter gave before: a test's own pace, for that test only.
template <class Value>
class ScopedSetting
{
public:
    ScopedSetting(Value (*get)(), void (*set)(Value), Value value) : m_set(set), m_previous(get()) { m_set(value); }
    ~ScopedSetting() { m_set(m_previous); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    void (*m_set)(Value);
    Value m_previous;
};
