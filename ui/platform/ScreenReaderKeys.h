#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace curvillon {

// Keys shown to a screen reader first, each reaching the program after it,
// in the order they were pressed, unless the screen reader took it.
//
// Work-around of Qt 6.4.2's AT-SPI bridge (QSpiApplicationAdaptor), Linux
// only. The bridge holds each key while it asks the screen reader, through
// the accessibility bus's registry, whether the key is a command of its own,
// and waits 100 ms for each answer. When an answer is late it lets every
// held key through at once, and the answers still to come are then paired
// with the keys after them: a "taken" meant for an earlier key throws a later
// one away. Under load Orca answers late often, and a keypad command of its
// own is a press and a release asked about at once: the key after it, a Tab
// for one, was lost, and orca.OrcaSpeech.KeyboardTour failed so.
// ui.screen_reader_keys shows the pairing with a registry that answers late.
//
// This asks the same question in the same words, each key held with its own
// answer, so that a late answer lets only its own key through.
class ScreenReaderKeys final : public QObject {
public:
    // Asks on the D-Bus connection named `bus` (Qt's bridge names its own
    // "a11y"), whenever one of that name is connected; an answer later than
    // `patience` counts as "not taken". The patience is GTK's bridge's
    // (at-spi2-core's atk-adaptor), 500 ms, which screen readers are made
    // for, not Qt's 100 ms: under load Orca's "taken" for its own flat review
    // command came later than that, and the key then reached the program too
    // and moved the focus.
    explicit ScreenReaderKeys(QString bus = QStringLiteral("a11y"),
                              std::chrono::milliseconds patience = std::chrono::milliseconds(500),
                              QObject* parent = nullptr);
    ScreenReaderKeys(const ScreenReaderKeys&) = delete;
    ScreenReaderKeys& operator=(const ScreenReaderKeys&) = delete;
    ScreenReaderKeys(ScreenReaderKeys&&) = delete;
    ScreenReaderKeys& operator=(ScreenReaderKeys&&) = delete;
    ~ScreenReaderKeys() override;

    // Takes a key press or release on its way from the window system to
    // `receiver`, to post it there once the screen reader has answered (it
    // then comes as an event the program sent itself, which Qt's bridge
    // lets by). False, and nothing taken, for any other event, and where
    // there is no bus to ask on.
    bool Hold(QObject* receiver, const QEvent& event);

private:
    struct HeldKey {
        std::uint64_t number = 0;
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> key;
        std::optional<bool> taken; // the answer, once it has come
    };

    void Answered(std::uint64_t number, bool taken);
    // Posts, in order, each key from the first that has its answer, up to
    // the first still waiting for one.
    void HandOn();

    QString bus_;
    std::chrono::milliseconds patience_;
    std::uint64_t next_ = 0;
    std::deque<HeldKey> held_;
};

} // namespace curvillon
