// Keys shown to a screen reader first: each answer is its own key's, late
// or early, and the keys it does not take reach the program in the order
// they were pressed. The registry here is the test's own, on a D-Bus
// connection between two peers, answering when the test says.

#include "ui/platform/ScreenReaderKeys.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServer>
#include <QDBusVirtualObject>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <memory>
#include <vector>

using namespace curvillon;
using namespace std::chrono_literals;

namespace {

const QString kRegistryPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");

// A key as the registry was told of it.
struct Told {
    uint type = 0;
    int id = 0;
    int hardwareCode = 0;
    int modifiers = 0;
    QString text;
    bool isText = false;
};

// The registry's device event controller: it keeps each question, to be
// answered when the test says.
class Registry final : public QDBusVirtualObject {
public:
    QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("NotifyListenersSync") || message.arguments().size() != 1)
            return false;
        const auto event = message.arguments().front().value<QDBusArgument>();
        Told told;
        event.beginStructure();
        event >> told.type >> told.id >> told.hardwareCode >> told.modifiers;
        int timestamp = 0;
        event >> timestamp >> told.text >> told.isText;
        event.endStructure();
        told_.push_back(told);
        questions_.push_back(message);
        connection_ = connection;
        return true;
    }

    // Answers the question about a key, found by what it was told: questions
    // need not come in the order they were asked.
    void Answer(uint type, const QString& text, bool taken)
    {
        for (std::size_t i = 0; i < told_.size(); ++i)
            if (told_[i].type == type && told_[i].text == text) {
                connection_.send(questions_[i].createReply(QVariant(taken)));
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no question about %1").arg(text)));
    }

    [[nodiscard]] const std::vector<Told>& TellingSoFar() const { return told_; }

private:
    std::vector<Told> told_;
    std::vector<QDBusMessage> questions_;
    QDBusConnection connection_{QString()};
};

// Where the keys are to go: it notes each key that comes.
class Receiver final : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            keys.push_back({event->type(), key->key()});
            return true;
        }
        return QObject::event(event);
    }

    struct Came {
        QEvent::Type type;
        int key;
        friend bool operator==(const Came&, const Came&) = default;
    };
    std::vector<Came> keys;
};

} // namespace

Q_DECLARE_METATYPE(Receiver::Came)

namespace {

// Notes the time of each key that comes.
class TimedReceiver final : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::event(event);
        timestamps.push_back(static_cast<QKeyEvent*>(event)->timestamp());
        return true;
    }
    std::vector<quint64> timestamps;
};

// The keys that came, for a failure to list.
QString Listed(const std::vector<Receiver::Came>& keys)
{
    QString listed = QStringLiteral("came:");
    for (const Receiver::Came& key : keys)
        listed += QStringLiteral(" %1 %2").arg(key.type == QEvent::KeyPress ? "press" : "release").arg(key.key, 0, 16);
    return listed;
}

QKeyEvent Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    // The X key code and key symbol, as Qt's X11 plugin gives them.
    return {type, key, modifiers, 38, 0x61, 0, text};
}

} // namespace

class ScreenReaderKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Each case has a registry and connection of its own.
    void init()
    {
        peer_ = QStringLiteral("screen-reader-keys-test-%1").arg(++cases_);
        server_ = std::make_unique<QDBusServer>();
        QVERIFY2(server_->isConnected(), qPrintable(server_->lastError().message()));
        registry_ = std::make_unique<Registry>();
        connect(server_.get(), &QDBusServer::newConnection, this, [this](const QDBusConnection& connection) {
            QDBusConnection peer(connection);
            serverSide_ = peer.name();
            peer.registerVirtualObject(kRegistryPath, registry_.get());
        });
        const QDBusConnection client = QDBusConnection::connectToPeer(server_->address(), peer_);
        QVERIFY2(client.isConnected(), qPrintable(client.lastError().message()));
    }

    void cleanup()
    {
        QDBusConnection::disconnectFromPeer(peer_);
        if (!serverSide_.isEmpty()) {
            QDBusConnection(serverSide_).unregisterObject(kRegistryPath);
            QDBusConnection::disconnectFromPeer(serverSide_);
            serverSide_.clear();
        }
        server_.reset();
        registry_.reset();
    }

    // Answers come in any order, each for its own key; the keys the screen
    // reader leaves reach the program in the order they were pressed, those
    // it takes never. The keys: a keypad command of the screen reader's,
    // pressed and released, then Tab.
    void eachAnswerIsForItsOwnKey_data()
    {
        QTest::addColumn<std::vector<bool>>("taken");
        QTest::addColumn<std::vector<std::size_t>>("answerOrder");
        QTest::addColumn<std::vector<Receiver::Came>>("expected");
        const Receiver::Came up{QEvent::KeyPress, Qt::Key_Up};
        const Receiver::Came tab{QEvent::KeyPress, Qt::Key_Tab};
        QTest::newRow("the command taken, Tab answered first")
            << std::vector{true, true, false} << std::vector<std::size_t>{2, 0, 1} << std::vector{tab};
        QTest::newRow("the press left, Tab answered first")
            << std::vector{false, true, false} << std::vector<std::size_t>{2, 1, 0} << std::vector{up, tab};
        QTest::newRow("in order") << std::vector{false, true, false} << std::vector<std::size_t>{0, 1, 2}
                                  << std::vector{up, tab};
    }

    void eachAnswerIsForItsOwnKey()
    {
        QFETCH(std::vector<bool>, taken);
        QFETCH(std::vector<std::size_t>, answerOrder);
        QFETCH(std::vector<Receiver::Came>, expected);
        ScreenReaderKeys keys(peer_, 60s);
        Receiver receiver;
        // Each key as the registry hears of it: press or release, and name.
        const std::vector<std::pair<uint, QString>> asked{
            {0, QStringLiteral("KP_Up")}, {1, QStringLiteral("KP_Up")}, {0, QStringLiteral("Tab")}};
        QVERIFY(keys.Hold(&receiver, Key(QEvent::KeyPress, Qt::Key_Up, Qt::KeypadModifier)));
        QVERIFY(keys.Hold(&receiver, Key(QEvent::KeyRelease, Qt::Key_Up, Qt::KeypadModifier)));
        QVERIFY(keys.Hold(&receiver, Key(QEvent::KeyPress, Qt::Key_Tab)));
        QTRY_COMPARE(registry_->TellingSoFar().size(), asked.size());
        for (const std::size_t question : answerOrder)
            registry_->Answer(asked.at(question).first, asked.at(question).second, taken.at(question));
        // Whatever was to follow comes before a key pressed after them all.
        QVERIFY(keys.Hold(&receiver, Key(QEvent::KeyPress, Qt::Key_Escape)));
        QTRY_COMPARE(registry_->TellingSoFar().size(), asked.size() + 1);
        registry_->Answer(0, QStringLiteral("Escape"), false);
        expected.push_back({QEvent::KeyPress, Qt::Key_Escape});
        QTRY_VERIFY(!receiver.keys.empty() && receiver.keys.back().key == Qt::Key_Escape);
        QVERIFY2(receiver.keys == expected, qPrintable(Listed(receiver.keys)));
    }

    // A key whose answer is late passes alone; the answer, when it comes,
    // is its own and takes no later key with it. (Qt's bridge let every
    // held key pass at such a time and gave the later answers to the keys
    // after them, so a "taken" meant for the late key threw away the next.)
    void aLateAnswerIsItsKeysOnly()
    {
        ScreenReaderKeys keys(peer_, 200ms);
        Receiver receiver;
        QVERIFY(keys.Hold(&receiver, Key(QEvent::KeyPress, Qt::Key_Up, Qt::KeypadModifier)));
        QTRY_VERIFY(receiver.keys.size() == 1);
        QVERIFY(keys.Hold(&receiver, Key(QEvent::KeyPress, Qt::Key_Tab)));
        QTRY_COMPARE(registry_->TellingSoFar().size(), std::size_t{2});
        registry_->Answer(0, QStringLiteral("KP_Up"), true);
        registry_->Answer(0, QStringLiteral("Tab"), false);
        const std::vector<Receiver::Came> expected{{QEvent::KeyPress, Qt::Key_Up}, {QEvent::KeyPress, Qt::Key_Tab}};
        QTRY_VERIFY(receiver.keys.size() >= expected.size());
        QVERIFY(receiver.keys == expected);
    }

    // The registry hears of each key as it did from Qt's bridge: press or
    // release, symbol, code, modifiers, and a name where there is no text.
    void theRegistryIsToldTheKey_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("toldType");
        QTest::addColumn<int>("toldModifiers");
        QTest::addColumn<QString>("toldText");
        QTest::newRow("keypad 8") << int(QEvent::KeyPress) << int(Qt::Key_Up) << int(Qt::KeypadModifier) << QString()
                                  << 0U << 0 << QStringLiteral("KP_Up");
        QTest::newRow("Up released") << int(QEvent::KeyRelease) << int(Qt::Key_Up) << 0 << QString() << 1U << 0
                                     << QStringLiteral("Up");
        QTest::newRow("Shift+Tab") << int(QEvent::KeyPress) << int(Qt::Key_Backtab) << int(Qt::ShiftModifier)
                                   << QString() << 0U << 1 << QStringLiteral("Backtab");
        QTest::newRow("Control+Alt+a") << int(QEvent::KeyPress) << int(Qt::Key_A)
                                       << int(Qt::ControlModifier | Qt::AltModifier) << QStringLiteral("a") << 0U
                                       << (1 << 2 | 1 << 3) << QStringLiteral("a");
        QTest::newRow("Shift alone") << int(QEvent::KeyPress) << int(Qt::Key_Shift) << int(Qt::ShiftModifier)
                                     << QString() << 0U << 0 << QString();
        QTest::newRow("keypad 3") << int(QEvent::KeyPress) << int(Qt::Key_PageDown) << int(Qt::KeypadModifier)
                                  << QString() << 0U << 0 << QStringLiteral("KP_Page_Down");
    }

    void theRegistryIsToldTheKey()
    {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        ScreenReaderKeys keys(peer_, 60s);
        Receiver receiver;
        QVERIFY(keys.Hold(&receiver, Key(static_cast<QEvent::Type>(type), key,
                                         Qt::KeyboardModifiers::fromInt(static_cast<unsigned>(modifiers)), text)));
        QTRY_COMPARE(registry_->TellingSoFar().size(), std::size_t{1});
        const Told& told = registry_->TellingSoFar().front();
        QTEST(told.type, "toldType");
        QCOMPARE(told.id, 0x61);
        QCOMPARE(told.hardwareCode, 38);
        QTEST(told.modifiers, "toldModifiers");
        QTEST(told.text, "toldText");
        QCOMPARE(told.isText, !told.text.isEmpty());
    }

    // The key handed on is the key that came, its time included: the
    // surface tells a key pressed again from one X repeats by its time.
    void theKeyHandedOnIsTheKeyThatCame()
    {
        ScreenReaderKeys keys(peer_, 60s);
        TimedReceiver receiver;
        QKeyEvent space = Key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        space.setTimestamp(123456);
        QVERIFY(keys.Hold(&receiver, space));
        QTRY_COMPARE(registry_->TellingSoFar().size(), std::size_t{1});
        registry_->Answer(0, QStringLiteral("space"), false);
        QTRY_COMPARE(receiver.timestamps.size(), std::size_t{1});
        QCOMPARE(receiver.timestamps.front(), 123456ULL);
    }

    // Only keys are held, and only while there is a bus to ask on.
    void othersPassAtOnce()
    {
        Receiver receiver;
        ScreenReaderKeys keys(peer_, 60s);
        QVERIFY(!keys.Hold(&receiver, QEvent(QEvent::MouseButtonPress)));
        ScreenReaderKeys nowhere(QStringLiteral("no-such-connection"), 60s);
        QVERIFY(!nowhere.Hold(&receiver, Key(QEvent::KeyPress, Qt::Key_Tab)));
        QVERIFY(registry_->TellingSoFar().empty());
    }

private:
    int cases_ = 0;
    QString peer_;       // the connection the keys are asked about on
    QString serverSide_; // the registry's end of it
    std::unique_ptr<QDBusServer> server_;
    std::unique_ptr<Registry> registry_;
};

QTEST_MAIN(ScreenReaderKeysTest)
#include "ScreenReaderKeysTest.moc"
