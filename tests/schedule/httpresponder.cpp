#include "httpresponder.h"

#include <QTcpSocket>

#include <memory>

HttpResponder::HttpResponder(Handler handler) : m_handler(std::move(handler))
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpResponder::accept);
    m_server.listen(QHostAddress::LocalHost);
}

QByteArray HttpResponder::address(const QByteArray &path) const
{
    return "http://127.0.0.1:" + QByteArray::number(port()) + path;
}

void HttpResponder::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        auto seen = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, seen] {
            *seen += socket->readAll();
            const qsizetype end = seen->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Only GET comes here: the request ends with its headers.
            const QList<QByteArray> lines = seen->left(end).split('\n');
            seen->clear();
            Request request;
            request.path = lines.value(0).split(' ').value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                        lines[i].mid(colon + 1).trimmed());
            }
            m_requests.append(request);
            answer(socket, m_handler(request));
            emit requested();
        });
    }
}

void HttpResponder::answer(QTcpSocket *socket, const Answer &a)
{
    if (a.silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
    for (const auto &[name, value] : a.headers)
        head += name + ": " + value + "\r\n";
    if (a.streamedBytes == 0)
        head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (a.streamedBytes == 0) {
        socket->write(a.body);
        socket->disconnectFromHost();
        return;
    }
    // Written as the client takes it, so that it can stop reading part way.
    auto left = std::make_shared<qint64>(a.streamedBytes);
    const auto more = [socket, left] {
        if (*left <= 0 || socket->bytesToWrite() > 0)
            return;
        const qint64 n = std::min<qint64>(*left, qint64(64) << 10);
        *left -= n;
        socket->write(QByteArray(n, 'x'));
        if (*left <= 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}
