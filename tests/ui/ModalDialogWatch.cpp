#include "ModalDialogWatch.h"

#include <QApplication>
#include <QDialog>

namespace curvillon {

ModalDialogWatch::ModalDialogWatch()
{
    // A modal dialog runs its own event loop, which runs this timer too.
    connect(&timer_, &QTimer::timeout, this, &ModalDialogWatch::Look);
    timer_.start(5);
}

void ModalDialogWatch::AnswerNext(Answer answer)
{
    next_ = std::move(answer);
}

void ModalDialogWatch::Look()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible())
        return;
    if (!next_) {
        ++turnedAway_;
        dialog->reject();
        return;
    }
    const Answer answer = std::exchange(next_, nullptr);
    ++answered_;
    answer(*dialog);
}

} // namespace curvillon
