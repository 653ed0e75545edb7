// A stand-in for the desktop's notification service on a private session bus.
// It owns org.freedesktop.Notifications, answers as a real service does, and
// appends every Notify it gets to LOG as one JSON object a line.
//   fakenotifications LOG [--fail ERROR-NAME]
// Prints "ready" once it owns the name; with --fail it answers Notify with
// that D-Bus error. It ends on SIGTERM or when the bus goes away.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>
#include <utility>

namespace {

// A hint of another type than a string shows its type, so a wrong one is seen.
QString hintText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        return value.toString();
    }
    // A byte (urgency) would print as a control character.
    const QString text
        = value.typeId() == QMetaType::UChar ? QString::number(value.toUInt()) : value.toString();
    return QStringLiteral("(%1) %2").arg(QString::fromLatin1(value.typeName()), text);
}

} // namespace

// The slots are the service's methods, so they carry its names.
class FakeNotifications : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    FakeNotifications(QString logPath, QString failWith)
        : m_logPath(std::move(logPath)), m_failWith(std::move(failWith))
    { }

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
        const QString &summary, const QString &body, const QStringList &actions,
        const QVariantMap &hints, int expireTimeout)
    {
        QJsonObject hintTexts;
        for (auto it = hints.cbegin(); it != hints.cend(); ++it) {
            hintTexts.insert(it.key(), hintText(it.value()));
        }
        const QJsonObject line {{QStringLiteral("app_name"), appName},
            {QStringLiteral("replaces_id"), qint64(replacesId)},
            {QStringLiteral("app_icon"), appIcon}, {QStringLiteral("summary"), summary},
            {QStringLiteral("body"), body},
            {QStringLiteral("actions"), QJsonArray::fromStringList(actions)},
            {QStringLiteral("hints"), hintTexts},
            {QStringLiteral("expire_timeout"), expireTimeout}};
        QFile log(m_logPath);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            log.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        }
        if (!m_failWith.isEmpty()) {
            // Lines and a terminal control, as a careless service may send.
            sendErrorReply(m_failWith, QStringLiteral("refused on request\nsecond line\x1b[0m"));
            return 0;
        }
        return replacesId != 0 ? replacesId : ++m_lastId;
    }

    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("sound")}; }

    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("Orvane tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fakenotifications");
    }

    void CloseNotification(uint id)
    {
        constexpr uint closedByCall = 3;
        emit NotificationClosed(id, closedByCall);
    }

signals:
    void NotificationClosed(uint id, uint reason);

private:
    QString m_logPath;
    QString m_failWith;
    uint m_lastId = 0;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("log"), QStringLiteral("file the calls go to"));
    const QCommandLineOption fail(QStringLiteral("fail"),
        QStringLiteral("answer Notify with this D-Bus error"), QStringLiteral("error-name"));
    parser.addOption(fail);
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        parser.showHelp(2);
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "fakenotifications: no session bus: %s\n",
            qPrintable(bus.lastError().message()));
        return 1;
    }
    FakeNotifications service(parser.positionalArguments().constFirst(), parser.value(fail));
    const QString name = QStringLiteral("org.freedesktop.Notifications");
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        || !bus.registerService(name)) {
        std::fprintf(stderr, "fakenotifications: cannot own %s: %s\n", qPrintable(name),
            qPrintable(bus.lastError().message()));
        return 1;
    }
    // Qt holds back incoming calls until the event loop runs and then lets the
    // next call overtake them; so "ready" waits for the loop, and calls keep their order.
    QTimer::singleShot(0, &app, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });

    // Orphaned by a test that died, it must not outlive its bus.
    QTimer busCheck;
    QObject::connect(&busCheck, &QTimer::timeout, &app, [&bus] {
        if (!bus.isConnected()) {
            QCoreApplication::quit();
        }
    });
    busCheck.start(500);
    return QCoreApplication::exec();
}

#include "fakenotifications.moc"
