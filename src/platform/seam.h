#pragma once

#include <functional>
#include <utility>

// A place where a test (or the application at start) answers instead of the desktop: a
// message box, a modal dialog, the shell, the program's folder. Without an answer the
// caller does the real thing.
//
// Answers are only set through SeamGuard, which puts back the answer it replaced when it
// goes out of scope; so no test finds what an earlier one left behind, and guards nest.
template<typename Signature> class Seam
{
public:
    using Answer = std::function<Signature>;

    // False when nobody answers.
    explicit operator bool() const { return bool(m_answer); }

    template<typename... Args> decltype(auto) operator()(Args &&...args) const
    {
        return m_answer(std::forward<Args>(args)...);
    }

private:
    template<typename> friend class SeamGuard;
    Answer m_answer;
};

template<typename Signature> class SeamGuard
{
public:
    SeamGuard(Seam<Signature> &seam, typename Seam<Signature>::Answer answer)
        : m_seam(seam), m_previous(std::exchange(seam.m_answer, std::move(answer)))
    { }
    ~SeamGuard() { m_seam.m_answer = std::move(m_previous); }

    SeamGuard(const SeamGuard &) = delete;
    SeamGuard &operator=(const SeamGuard &) = delete;

private:
    Seam<Signature> &m_seam;
    typename Seam<Signature>::Answer m_previous;
};
