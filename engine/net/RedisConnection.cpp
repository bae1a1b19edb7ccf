/*
 * Wraps a blocking hiredis connection: URL parsing, connecting, batched commands and polling for
 * pushed messages. Command is a Pipeline of one. Transport failures in Pipeline and NextPushed go
 * through Fail, which keeps the error text and closes the connection, so later calls return
 * nothing until Open succeeds again. The free functions at the end read replies without taking
 * ownership of them.
 */
#include "engine/net/RedisConnection.h"

#include <hiredis/hiredis.h>
#include <poll.h>

#include <charconv>

// After the scheme, "cache:6379/2" gives host cache, port 6379 and database 2. The port is
// required; without a slash the database keeps its default, but a slash with nothing after it is
// refused.
std::optional<RedisEndpoint> ParseRedisUrl(std::string_view url) {
    constexpr std::string_view Scheme = "redis://";
    if (!url.starts_with(Scheme)) return std::nullopt;
    url.remove_prefix(Scheme.size());
    RedisEndpoint endpoint;
    if (const auto slash = url.find('/'); slash != std::string_view::npos) {
        const std::string_view db = url.substr(slash + 1);
        // from_chars stops at the first character that does not fit, so the end check is what
        // rejects "2x".
        auto [end, error] = std::from_chars(db.data(), db.data() + db.size(), endpoint.Database);
        if (db.empty() || error != std::errc() || end != db.data() + db.size() || endpoint.Database < 0)
            return std::nullopt;
        url = url.substr(0, slash);
    }
    // The last colon splits host from port, so earlier colons stay in the host. A colon at
    // position 0 would mean an empty host.
    const auto colon = url.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view port = url.substr(colon + 1);
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), endpoint.Port);
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || endpoint.Port == 0)
        return std::nullopt;
    endpoint.Host = std::string(url.substr(0, colon));
    return endpoint;
}

void RedisReplyDeleter::operator()(redisReply* reply) const {
    freeReplyObject(reply);
}

RedisConnection::~RedisConnection() {
    Close();
}

bool RedisConnection::Open(const RedisEndpoint& endpoint, double timeoutSeconds, std::string& error) {
    Close();
    const auto micros = static_cast<long>(timeoutSeconds * 1e6);
    // 1.5 s becomes 1500000 microseconds, split into 1 s and 500000.
    timeval timeout{micros / 1000000, micros % 1000000};
    m_Context = redisConnectWithTimeout(endpoint.Host.c_str(), endpoint.Port, timeout);
    // hiredis can return a context that carries an error. It still has to be freed, and its text
    // copied first.
    if (!m_Context || m_Context->err) {
        error = m_Context ? m_Context->errstr : "out of memory";
        Close();
        return false;
    }
    // Every later command waits at most this long too, so a hung Redis cannot stall the server.
    redisSetTimeout(m_Context, timeout);
    // A new connection starts on database 0, so SELECT is needed only for the others.
    if (endpoint.Database != 0) {
        RedisReplyPtr reply = Command({"SELECT", std::to_string(endpoint.Database)});
        // A null reply means Pipeline has already called Fail, which left the reason in
        // m_LastError.
        if (!reply || IsErrorReply(reply.get())) {
            error = reply ? std::string(reply->str, reply->len) : m_LastError;
            Close();
            return false;
        }
    }
    return true;
}

void RedisConnection::Close() {
    if (m_Context) redisFree(m_Context);
    // Clearing the pointer makes repeated calls harmless; Open, Fail and the destructor all rely
    // on that.
    m_Context = nullptr;
}

void RedisConnection::Fail() {
    // The text lives inside the context, so it is read before Close frees it.
    m_LastError = m_Context && m_Context->err ? m_Context->errstr : "connection lost";
    Close();
}

namespace {

void Append(redisContext* context, const std::vector<std::string>& words) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    // Passing lengths lets words contain spaces or zero bytes. hiredis formats the command into
    // its own buffer, so these arrays may go away on return.
    for (const std::string& word : words) {
        argv.push_back(word.data());
        lengths.push_back(word.size());
    }
    redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data());
}

} // namespace

RedisReplyPtr RedisConnection::Command(const std::vector<std::string>& words) {
    auto replies = Pipeline({words});
    return replies.empty() ? nullptr : std::move(replies.front());
}

std::vector<RedisReplyPtr> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    std::vector<RedisReplyPtr> replies;
    if (!m_Context) return replies;
    // Everything is queued before the first reply is read, so three commands share one round trip
    // instead of three.
    for (const auto& words : commands)
        Append(m_Context, words);
    m_Commands += commands.size();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        // A failure midway drops the replies already read: callers get one per command or none.
        // Errors reported by Redis itself arrive as ordinary replies.
        if (redisGetReply(m_Context, &reply) != REDIS_OK || !reply) {
            Fail();
            return {};
        }
        replies.emplace_back(static_cast<redisReply*>(reply));
    }
    return replies;
}

RedisReplyPtr RedisConnection::NextPushed() {
    if (!m_Context) return nullptr;
    void* reply = nullptr;
    // Buffered data comes first, because one read can bring in several messages and poll would not
    // report those already taken from the socket.
    if (redisGetReplyFromReader(m_Context, &reply) != REDIS_OK) {
        Fail();
        return nullptr;
    }
    if (reply) return RedisReplyPtr(static_cast<redisReply*>(reply));
    pollfd ready{m_Context->fd, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0) return nullptr;
    // Readable: one read cannot block; a closed socket reads as an error.
    if (redisBufferRead(m_Context) != REDIS_OK || redisGetReplyFromReader(m_Context, &reply) != REDIS_OK) {
        Fail();
        return nullptr;
    }
    // Null if only part of a message has arrived; a later call picks up the rest.
    return RedisReplyPtr(static_cast<redisReply*>(reply));
}

bool IsErrorReply(const redisReply* reply) {
    // Null counts as an error, so one check covers both a lost connection and a refused command.
    return !reply || reply->type == REDIS_REPLY_ERROR;
}

std::optional<std::string> ReplyString(const redisReply* reply) {
    if (!reply || (reply->type != REDIS_REPLY_STRING && reply->type != REDIS_REPLY_STATUS))
        return std::nullopt;
    return std::string(reply->str, reply->len);
}

std::optional<long long> ReplyInteger(const redisReply* reply) {
    if (!reply || reply->type != REDIS_REPLY_INTEGER) return std::nullopt;
    return reply->integer;
}

// The pointers belong to the parent reply and die with it. An empty array and a reply of another
// type look the same here.
std::vector<const redisReply*> ReplyElements(const redisReply* reply) {
    std::vector<const redisReply*> elements;
    if (!reply || reply->type != REDIS_REPLY_ARRAY) return elements;
    for (std::size_t i = 0; i < reply->elements; ++i)
        elements.push_back(reply->element[i]);
    return elements;
}
