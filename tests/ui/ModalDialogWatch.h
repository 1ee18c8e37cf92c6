#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QDialog;

namespace curvillon {

// The user in front of modal dialogs: answers the next one that opens as told
// and turns away (and counts) any other, so that a dialog that should not
// open fails a test instead of hanging it in its event loop.
class ModalDialogWatch final : public QObject {
    Q_OBJECT

public:
    using Answer = std::function<void(QDialog& dialog)>;

    ModalDialogWatch();

    void AnswerNext(Answer answer);

    [[nodiscard]] int Answered() const { return answered_; }
    [[nodiscard]] int TurnedAway() const { return turnedAway_; }

private:
    void Look();

    QTimer timer_;
    Answer next_;
    int answered_ = 0;
    int turnedAway_ = 0;
};

} // namespace curvillon
