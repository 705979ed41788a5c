// The program's run-time failure: an error number with the meaning the
// program gives it (5, 7, 9, 13, 53, 482 ...) and a description.
#pragma once

#include <QString>
#include <exception>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

class RtError : public std::exception {
public:
    RtError(int number, QString description) : m_number(number), m_description(std::move(description)) {}
    explicit RtError(int number);
    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return "RtError"; }

private:
    int m_number;
    QString m_description;
};

// The standard description of an error number.
QString fErrorText(int number);

[[noreturn]] void RaiseError(int number, const QString &description = QString());

// Runs the statements of one procedure as guarded steps: a step that fails is
// handed to ReportError with the procedure's location, and the next step runs.
//
//   Proc p("stdBCal", "MakeCalMo");
//   p([&] { ... });
//   if (p.mustStop()) return;   // a printer failure asked the caller to stop
class Proc {
public:
    Proc(const char *module, const char *procedure) : m_module(module), m_procedure(procedure) {}

    // Numbers passed over without a report.
    Proc &passOver(std::initializer_list<int> numbers)
    {
        m_passOver.assign(numbers.begin(), numbers.end());
        return *this;
    }

    template <typename F> bool operator()(F &&step)
    {
        try {
            std::forward<F>(step)();
            return true;
        } catch (const RtError &e) {
            fail(e.number(), e.description());
        } catch (const std::bad_alloc &) {
            fail(7, fErrorText(7));
        } catch (const std::exception &e) {
            fail(51, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            fail(51, fErrorText(51));
        }
        return false;
    }

    bool mustStop() const { return m_mustStop; }
    bool failed() const { return m_failed; }
    int lastError() const { return m_lastError; }
    QString location() const;

private:
    void fail(int number, const QString &description);

    const char *m_module;
    const char *m_procedure;
    std::vector<int> m_passOver;
    bool m_mustStop = false;
    bool m_failed = false;
    int m_lastError = 0;
};

// Wraps an event handler so that no failure leaves it. The signal's own
// arguments are dropped; a handler that needs them captures them itself.
template <typename F> auto guarded(const char *module, const char *procedure, F fn)
{
    return [module, procedure, fn = std::move(fn)](auto &&...) {
        Proc p(module, procedure);
        p([&] { fn(); });
    };
}
