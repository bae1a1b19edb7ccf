#pragma once
// One connection to Redis with hiredis: commands, pipelines, and the messages of a subscription read
// without blocking. A connection that fails closes itself; the owner decides when to open it again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

struct RedisEndpoint {
    std::string Host;
    std::uint16_t Port = 6379;
    int Database = 0;
};

// "redis://HOST:PORT[/DB]"; none when it is anything else.
std::optional<RedisEndpoint> ParseRedisUrl(std::string_view url);

struct RedisReplyDeleter {
    void operator()(redisReply* reply) const;
};
using RedisReplyPtr = std::unique_ptr<redisReply, RedisReplyDeleter>;

class RedisConnection {
public:
    RedisConnection() = default;
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    bool Open(const RedisEndpoint& endpoint, double timeoutSeconds, std::string& error);
    void Close();
    bool IsOpen() const { return m_Context != nullptr; }
    const std::string& LastError() const { return m_LastError; }

    // The reply (an error reply included); null when the connection failed, which closes it.
    RedisReplyPtr Command(const std::vector<std::string>& words);
    // All replies in order, or none when the connection failed.
    std::vector<RedisReplyPtr> Pipeline(const std::vector<std::vector<std::string>>& commands);
    // A message that arrived on a subscribed connection, without waiting; null when there is none (or
    // the connection failed: see IsOpen).
    RedisReplyPtr NextPushed();

    std::uint64_t CommandsSent() const { return m_Commands; }

private:
    void Fail();

    redisContext* m_Context = nullptr;
    std::string m_LastError;
    std::uint64_t m_Commands = 0;
};

// Reply helpers: they accept any reply and read nothing they do not check.
bool IsErrorReply(const redisReply* reply);
std::optional<std::string> ReplyString(const redisReply* reply);
std::optional<long long> ReplyInteger(const redisReply* reply);
std::vector<const redisReply*> ReplyElements(const redisReply* reply);
