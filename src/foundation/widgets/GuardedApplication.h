#pragma once

#include <QApplication>
#include <QString>

#include <exception>

namespace tervix {

class MessageService;

// The program's application object. Every event a window receives (a click, a key, a timer, a
// queued call) is dispatched through notify(), the one place where an exception that escaped a
// window's action ends: the failure is told in Portuguese through the message service, and the
// program goes on with every window open and holding what it held. A posting under way was one
// Transaction, rolled back as the exception passed, so the files are as they were before it.
// Each event is dispatched as one action (OneAction): a file another program holds is waited for
// once in it.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Where failures are told; with none they only go to the log. The program sets its own at
    // start; a test sets the recording one of its context.
    static void setMessages(MessageService* messages);
    static MessageService* messages();

    // The sentence told for a failure: the data layer's and the fixed-point types' own Portuguese
    // texts, anything else as an unexpected failure (its own text goes to the log).
    static QString failureText(std::exception_ptr failure);

private:
    void tell(std::exception_ptr failure);
};

} // namespace tervix
