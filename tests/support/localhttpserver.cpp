/*
 * Turns bytes from local sockets into recorded requests and plays back prepared answers. A new
 * connection is wired to onReadyRead, which gathers input per socket, cuts it at blank lines,
 * records and announces the request, then has nextResponse choose an answer and answer write it.
 * Everything runs on signals in one thread, so no locks are used, and a test must call listen
 * before it asks for a URL.
 */
#include "localhttpserver.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace TestSupport {

namespace {

QByteArray reasonFor(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::Response LocalHttpServer::ok(const QByteArray& body, const QByteArray& contentType) {
    Response response;
    response.body = body;
    response.headers.append({"Content-Type", contentType});
    return response;
}

LocalHttpServer::Response LocalHttpServer::status(int code, const QByteArray& body) {
    Response response;
    response.status = code;
    response.body = body;
    return response;
}

LocalHttpServer::Response LocalHttpServer::redirect(const QByteArray& location, int code) {
    Response response;
    response.status = code;
    response.headers.append({"Location", location});
    return response;
}

LocalHttpServer::Response LocalHttpServer::behaving(Behaviour behaviour, const QByteArray& body) {
    Response response;
    response.behaviour = behaviour;
    response.body = body;
    return response;
}

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

LocalHttpServer::~LocalHttpServer() {
    closeAllConnections();
}

// Port 0 lets the system pick a free port, so test runs side by side do not collide. baseUrl can
// name that port once this has succeeded.
bool LocalHttpServer::listen() {
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
}

// The base already ends in a slash, so pass "a" here to get ".../a". Responses and counts are
// keyed by the path of the request line, which is "/a".
QString LocalHttpServer::url(const QString& path) const {
    return baseUrl() + path;
}

void LocalHttpServer::setResponses(const QByteArray& path, const QList<Response>& responses) {
    m_responses.insert(path, responses);
}

int LocalHttpServer::requestCount(const QByteArray& path) const {
    int count = 0;
    for (const Request& request : m_requests) {
        // The comparison is exact and includes any query: a request for "/a?x=1" does not count
        // for "/a".
        if (request.path == path) {
            ++count;
        }
    }
    return count;
}

void LocalHttpServer::closeAllConnections() {
    for (const QPointer<QTcpSocket>& socket : qAsConst(m_sockets)) {
        // Sockets delete themselves after disconnecting, so older entries may be null by now.
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    }
    m_sockets.clear();
    m_buffers.clear();
}

void LocalHttpServer::onNewConnection() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        m_sockets.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket]() { m_buffers.remove(socket); });
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket* socket) {
    // A header block may arrive in pieces; what is incomplete waits here for the next readyRead.
    QByteArray& buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    // Requests carry no body; one request per header block, keep-alive allowed.
    int end = buffer.indexOf("\r\n\r\n");
    while (end >= 0) {
        const QByteArray head = buffer.left(end);
        // The 4 covers the blank line's "\r\n\r\n"; what remains is the start of the next request.
        buffer.remove(0, end + 4);
        const QList<QByteArray> lines = head.split('\n');
        Request request;
        // Splitting at '\n' leaves a '\r' on the line, which trimmed() removes. value() yields an
        // empty array where a malformed line has too few parts.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
        }
        // Recorded before answering, so requests that get silence or a broken reply are counted
        // too.
        m_requests.append(request);
        emit requestReceived(request.path);
        answer(socket, nextResponse(request.path));
        end = buffer.indexOf("\r\n\r\n");
    }
}

LocalHttpServer::Response LocalHttpServer::nextResponse(const QByteArray& path) {
    auto it = m_responses.find(path);
    if (it == m_responses.end() || it->isEmpty()) {
        return status(404, "not found");
    }
    // With responses A and B, the first request takes A out of the list; B is then alone and is
    // served from there on without being removed.
    if (it->size() > 1) {
        return it->takeFirst();
    }
    return it->first();
}

void LocalHttpServer::answer(QTcpSocket* socket, const Response& response) {
    // Not even a status line is sent, and the connection stays open until the client or
    // closeAllConnections ends it.
    if (response.behaviour == Behaviour::NeverAnswer) {
        return;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " " + reasonFor(response.status) + "\r\n";
    for (const auto& header : response.headers) {
        head += header.first + ": " + header.second + "\r\n";
    }
    // The full size is announced for the misbehaving modes as well. With a 10-byte body
    // CloseHalfway promises 10 and sends 5, which lets the client notice the loss.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    switch (response.behaviour) {
    case Behaviour::Respond:
        socket->write(response.body);
        // disconnectFromHost closes after pending data has been written, unlike abort.
        socket->disconnectFromHost();
        break;
    case Behaviour::CloseHalfway:
        socket->write(response.body.left(response.body.size() / 2));
        socket->flush();
        socket->disconnectFromHost();
        break;
    case Behaviour::Trickle: {
        // As a child of the socket, the timer goes away with it if the client hangs up early.
        auto* timer = new QTimer(socket);
        // The lambda's own captures are const, so the counter sits behind a shared pointer.
        auto position = std::make_shared<int>(0);
        const QByteArray body = response.body;
        connect(timer, &QTimer::timeout, socket, [socket, timer, position, body]() {
            // The close takes a tick of its own: 3 bytes at 50 ms leave at about 50, 100 and 150,
            // and the connection ends at 200.
            if (*position >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*position)++, 1));
        });
        timer->start(response.trickleInterval);
        break;
    }
    case Behaviour::NeverAnswer:
        break;
    }
}

} // namespace TestSupport
