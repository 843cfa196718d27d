#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace TestSupport {

// A small HTTP/1.1 server on 127.0.0.1 for the network tests. It serves canned responses per path,
// records the requests it got, and can misbehave: close half-way, trickle the body, never answer.
// It lives in the thread that creates it, so that thread must run its event loop while clients wait.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Behaviour {
        Respond,
        CloseHalfway, // announces the whole body, sends a part of it, closes
        Trickle,      // sends the body one byte per trickle interval
        NeverAnswer,  // reads the request and stays silent
    };

    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        Behaviour behaviour = Behaviour::Respond;
        int trickleInterval = 50; // milliseconds
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    static Response ok(const QByteArray& body, const QByteArray& contentType = "application/json");
    static Response status(int code, const QByteArray& body = {});
    static Response redirect(const QByteArray& location, int code = 302);
    static Response behaving(Behaviour behaviour, const QByteArray& body = {});

    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    bool listen();
    // "http://127.0.0.1:<port>/"
    QString baseUrl() const;
    QString url(const QString& path) const;

    // Serves the responses in turn on each request of the path; the last one is repeated.
    // Unknown paths get a 404.
    void setResponses(const QByteArray& path, const QList<Response>& responses);
    void setResponse(const QByteArray& path, const Response& response) { setResponses(path, {response}); }

    QList<Request> requests() const { return m_requests; }
    int requestCount(const QByteArray& path) const;
    // Closes every open connection, silent ones included.
    void closeAllConnections();

signals:
    void requestReceived(const QByteArray& path);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Response& response);
    Response nextResponse(const QByteArray& path);

    QTcpServer m_server;
    QHash<QByteArray, QList<Response>> m_responses;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_sockets;
};

} // namespace TestSupport
