#ifndef QUILLON_RICHTEXT_PROCESSBODYTRYROAD_H
#define QUILLON_RICHTEXT_PROCESSBODYTRYROAD_H

#include <QPointer>
#include <QString>
#include <QStringList>

#include "bodytrylimits.h"
#include "bodytryroad.h"
#include "helperprocess.h"

// Tries each body in a process of its own (the program beside the client's
// executable), which reads the body and lays it out as a pane does and says
// what that cost: a thread cannot be stopped, a process can. The process runs
// under a CPU-time and a memory limit that the system enforces, and is killed
// when it has not answered within a wall-clock time-out (a loaded machine):
// those are hard limits, which only a runaway try meets. A body is safe only
// when the process ended normally within every budget;
// a process that is missing, fails, dies or is killed is a body that is not.
// The process runs in an empty folder with a small environment, and ends
// with the client. The next try's process is started ahead and waits.
class ProcessBodyTryRoad : public BodyTryRoad
{
public:
    // The limits each try runs under (see BodyTryLimits).
    using Limits = BodyTryLimits;

    // Whether the data limit is set: not in a build under AddressSanitizer.
    static bool limitsData();

    // The program that does the tries, beside this program's executable.
    static QString besideExecutable();

    // The environment the process is given: only what laying text out reads
    // (the offscreen platform, the fonts' configuration, the locale, the
    // user's folders), none of the client's own settings or secrets.
    static QStringList environment();
    // A descriptor of the folder it runs in: one made for it and removed at
    // once, so that a name a body holds finds nothing there, nothing can be
    // written there, and nothing is left behind however the client ends.
    // -1 when none could be made (every try then fails).
    static int workingFolder();

    // The program beside this one, with the limits above.
    ProcessBodyTryRoad();
    ProcessBodyTryRoad(QString program, QStringList arguments, const Limits& limits);
    ~ProcessBodyTryRoad() override;
    ProcessBodyTryRoad(const ProcessBodyTryRoad& other);
    ProcessBodyTryRoad& operator=(const ProcessBodyTryRoad&) = delete;

    std::unique_ptr<BodyTry> start(const Request& request, const Done& done) const override;
    // Starts the process of the next try, when none waits.
    void prepare() const override;

    QString program() const;
    const Limits& limits() const;
    // The process started ahead for the next try, 0 when there is none.
    pid_t spareProcessId() const;

private:
    HelperProcess::Setup setup() const;

    QString m_program;
    QStringList m_arguments;
    Limits m_limits;
    // Each try takes the process started ahead, which has loaded the toolkit
    // and laid out a small body meanwhile, and leaves another: a click pays
    // the body's layout, not a start, and the budget charges a warm layout.
    // Owned by the application, so that it goes before the event loop does.
    mutable QPointer<HelperProcess> m_spare;
};

#endif
