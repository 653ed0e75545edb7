#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>

#include <functional>

// A tiny HTTP server on 127.0.0.1 for tests: each request is answered by the
// test's function, and every request is kept for the test to look at.
class HttpResponder : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };
    struct Answer
    {
        int status = 200;
        QByteArray reason = "OK";
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool silent = false; // never answers; the connection stays open
        qint64 streamedBytes = 0; // a body of this many bytes, without a length
    };
    using Handler = std::function<Answer(const Request &)>;

    explicit HttpResponder(Handler handler);
    quint16 port() const { return m_server.serverPort(); }
    QByteArray address(const QByteArray &path) const;
    const QList<Request> &requests() const { return m_requests; }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

signals:
    void requested();

private:
    void accept();
    void answer(class QTcpSocket *socket, const Answer &a);

    Handler m_handler;
    QTcpServer m_server;
    QList<Request> m_requests;
};
