/*
 * Keeps a region's room listings in Redis and mirrors them in a local cache, so lookups are
 * answered from memory. Changes to this process's rooms go to the cache first, then over the
 * command connection to the stored record and the change channel; other processes' changes arrive
 * on the subscription and are applied by ReadChanges. Tick drives the upkeep: it retries a lost
 * connection, reads changes, renews the liveness key and sweeps out dead hosts. The connections
 * and m_Loads are shared without a lock, so calls must come from one thread at a time.
 */
#include "engine/net/RedisRoomDirectory.h"

#include "engine/core/Log.h"
#include "engine/net/WireStreams.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double RetrySeconds = 1;
constexpr double CommandTimeoutSeconds = 0.5;
constexpr double ReadSeconds = 0.002; // how often the subscription is read

// One seat, atomically: the room must exist on a live host, be open, and have a place once its players
// and the reservations not yet lapsed are counted. Lapsed reservations are cleared on the way.
// KEYS: room record, its reservations. ARGV: seat id, ms to hold it, liveness key prefix.
constexpr const char* ReserveScript = R"(
local f = redis.call('HMGET', KEYS[1], 'host', 'count', 'max', 'open')
if not f[1] or not f[2] or not f[3] then return {'missing'} end
if redis.call('EXISTS', ARGV[3] .. f[1]) == 0 then return {'missing'} end
if f[4] ~= '1' then return {'closed'} end
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
local seats = redis.call('HGETALL', KEYS[2])
local held = 0
for i = 1, #seats, 2 do
  if tonumber(seats[i + 1]) <= now then redis.call('HDEL', KEYS[2], seats[i]) else held = held + 1 end
end
if tonumber(f[2]) + held >= tonumber(f[3]) then return {'full'} end
local expires = now + tonumber(ARGV[2])
redis.call('HSET', KEYS[2], ARGV[1], expires)
redis.call('PEXPIRE', KEYS[2], ARGV[2])
return {'ok', f[1], tostring(expires)}
)";

} // namespace

// Serialize is one routine for writing and reading and needs a listing it may modify, hence the
// copy. The host is appended after the listing, and DecodeStoredListing must read the two in the
// same order.
std::string EncodeStoredListing(const RoomListing& listing) {
    std::vector<std::uint8_t> bytes;
    WireWriter writer(bytes);
    RoomListing copy = listing;
    copy.Serialize(writer) && Wire::SerializeName(writer, copy.Host);
    return {bytes.begin(), bytes.end()};
}

// Bytes left over after the host make the whole value invalid, as do an empty name or host,
// because the cache and the ownership checks rely on both.
std::optional<RoomListing> DecodeStoredListing(std::string_view bytes) {
    WireReader reader({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    RoomListing listing;
    if (!listing.Serialize(reader) || !Wire::SerializeName(reader, listing.Host) || !reader.AtEnd() ||
        listing.Name.empty() || listing.Host.empty())
        return std::nullopt;
    return listing;
}

RedisRoomDirectory::RedisRoomDirectory(RedisDirectorySettings settings) : m_Settings(std::move(settings)) {}

// The kind brings its own colon: region eu, kind "room:" and name Duel give a key that ends in
// eu:room:Duel. With an empty name the result is a single key such as the change channel, or a
// prefix to append to.
std::string RedisRoomDirectory::Key(std::string_view kind, std::string_view name) const {
    std::string key = "skarnival:" + m_Settings.Region + ":";
    key += kind;
    key += name;
    return key;
}

// Seconds on the steady clock since construction, so a change of the system time cannot disturb
// the schedule. The next-time fields start at 0 and are therefore due at once.
double RedisRoomDirectory::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
}

void RedisRoomDirectory::Say(const std::string& line) const {
    m_Settings.Log ? m_Settings.Log(line) : Log::Warning(line);
}

// Two connections are needed because one that has subscribed no longer takes ordinary commands. If
// either fails to open, both are closed, and the warning is given once per outage.
bool RedisRoomDirectory::Connect() {
    std::string error;
    if (!m_Commands.Open(m_Settings.Endpoint, CommandTimeoutSeconds, error) ||
        !m_Subscription.Open(m_Settings.Endpoint, CommandTimeoutSeconds, error)) {
        m_Commands.Close();
        m_Subscription.Close();
        if (!m_ToldUnreachable)
            Say("Room directory unreachable (" + error + "): serving this process's rooms only");
        m_ToldUnreachable = true;
        return false;
    }
    // Subscribing comes before Reload reads the directory: a change published during that read
    // waits on the subscription instead of being missed.
    auto subscribed = m_Subscription.Command({"SUBSCRIBE", Key("changes", "")});
    if (!subscribed || IsErrorReply(subscribed.get())) {
        LoseConnection();
        return false;
    }
    // The first successful connection stays silent unless an outage was already reported.
    if (m_WasReachable || m_ToldUnreachable) Say("Room directory reachable again");
    m_ToldUnreachable = false;
    m_WasReachable = true;
    // Loaded once, run by its digest: the script's text does not travel with every reservation.
    auto loaded = m_Commands.Command({"SCRIPT", "LOAD", ReserveScript});
    m_ReserveSha = ReplyString(loaded.get()).value_or("");
    // The liveness key must exist before our rooms are sent and the sweep runs: the seat script
    // treats a room whose host has no such key as missing, and Sweep would take us for dead. The
    // load is 0 until the next beat from Tick.
    Heartbeat(0);
    Republish();
    Reload();
    // Any of the three steps above may have lost the connection again.
    return Reachable();
}

// Both connections go together, since Reachable needs both and Connect opens them as a pair. The
// cache is left as it is, so lookups still work during the outage.
void RedisRoomDirectory::LoseConnection() {
    const std::string error =
        !m_Commands.LastError().empty() ? m_Commands.LastError() : m_Subscription.LastError();
    m_Commands.Close();
    m_Subscription.Close();
    if (!m_ToldUnreachable)
        Say("Room directory unreachable (" + error +
            "): serving this process's rooms only, refusing "
            "matches across the region until it is back");
    m_ToldUnreachable = true;
    m_NextRetry = Now() + RetrySeconds;
}

// The listing is stamped with our own address whatever host it came with. It enters the cache even
// when Redis is away, and Republish sends it after the reconnect.
void RedisRoomDirectory::Publish(const RoomListing& listing) {
    RoomListing own = listing;
    own.Host = m_Settings.Self;
    m_Cache.Publish(own);
    if (!Reachable()) return;
    const std::string stored = EncodeStoredListing(own);
    // The record is written before the change is announced, so a process that reacts to the
    // message finds the new state. The pipeline is not empty, so no replies can only mean a failed
    // connection.
    const auto replies = m_Commands.Pipeline({
        {"HSET", Key("room:", own.Name), "host", own.Host, "count", std::to_string(own.PlayerCount), "max",
         std::to_string(own.MaxPlayers), "open", own.IsOpen ? "1" : "0", "listing", stored},
        {"SADD", Key("rooms-of:", own.Host), own.Name},
        {"PUBLISH", Key("changes", ""), stored},
    });
    if (replies.empty()) LoseConnection();
}

// The listing is fetched before the cache forgets it, because its host decides whether Redis may
// be touched: only our own rooms are deleted there.
void RedisRoomDirectory::Remove(std::string_view name) {
    auto listing = m_Cache.Find(name);
    m_Cache.Remove(name);
    if (!listing || listing->Host != m_Settings.Self || !Reachable()) return;
    // This flag is what makes the receiving ReadChanges drop the room instead of storing it.
    listing->Removed = true;
    listing->PlayerCount = 0;
    const auto replies = m_Commands.Pipeline({
        {"DEL", Key("room:", name), Key("seats:", name)},
        {"SREM", Key("rooms-of:", m_Settings.Self), std::string(name)},
        {"PUBLISH", Key("changes", ""), EncodeStoredListing(*listing)},
    });
    if (replies.empty()) LoseConnection();
}

// HSETNX sets the host only if the record has none and answers 1 to the one process that won, so
// two processes cannot both claim a name. Until Publish adds count and max, the seat script
// answers "missing" for the room.
bool RedisRoomDirectory::Claim(std::string_view name) {
    if (!Reachable() || m_Cache.Find(name)) return false;
    auto reply = m_Commands.Command({"HSETNX", Key("room:", name), "host", m_Settings.Self});
    if (!reply) LoseConnection();
    return ReplyInteger(reply.get()) == 1;
}

IRoomDirectory::SeatReservation RedisRoomDirectory::ReserveSeat(std::string_view room, std::string_view seat,
                                                                double seconds) {
    SeatReservation reservation;
    if (!Reachable()) {
        reservation.Result = Seat::Unreachable;
        return reservation;
    }
    std::vector<std::string> call = {"EVALSHA",
                                     m_ReserveSha,
                                     "2",
                                     Key("room:", room),
                                     Key("seats:", room),
                                     std::string(seat),
                                     std::to_string(std::lround(seconds * 1000)),
                                     Key("alive:", "")};
    // The 2 in the call says how many of the following words are keys; the rest reach the script
    // as ARGV. A hold of 2.5 seconds is passed as 2500 ms.
    auto reply = m_Commands.Command(call);
    if (reply && IsErrorReply(reply.get()) &&
        std::string_view(reply->str, reply->len).starts_with("NOSCRIPT")) {
        call[0] = "EVAL"; // a restarted Redis has forgotten it: this sends it again
        call[1] = ReserveScript;
        reply = m_Commands.Command(call);
    }
    if (!reply) {
        LoseConnection();
        reservation.Result = Seat::Unreachable;
        return reservation;
    }
    const auto fields = ReplyElements(reply.get());
    const auto result = fields.empty() ? std::nullopt : ReplyString(fields[0]);
    if (result == "ok" && fields.size() == 3) {
        const auto host = ReplyString(fields[1]);
        const auto expires = ReplyString(fields[2]);
        if (host && expires) {
            reservation.Result = Seat::Reserved;
            reservation.Host = *host;
            // Milliseconds on the Redis server's clock, which the script reads with TIME; it is
            // not comparable with Now().
            reservation.ExpiresAtMs = std::atof(expires->c_str());
        }
    } else if (result == "full") {
        reservation.Result = Seat::Full;
    } else if (result == "closed") {
        reservation.Result = Seat::Closed;
    }
    if (IsErrorReply(reply.get())) Say("Seat reservation failed: " + std::string(reply->str, reply->len));
    return reservation;
}

void RedisRoomDirectory::ReleaseSeat(std::string_view room, std::string_view seat) {
    if (!Reachable()) return; // the reservation lapses by itself
    if (!m_Commands.Command({"HDEL", Key("seats:", room), std::string(seat)})) LoseConnection();
}

// Only a strictly lower load wins, so a tie stays on this process. With a load of 10 here and 7 on
// both A and B, A is chosen, the first in map order. Our own entry in m_Loads is skipped because
// selfLoad is the caller's figure.
std::string RedisRoomDirectory::LeastLoadedHost(const std::string& self, std::size_t selfLoad) {
    std::string best = self;
    auto lowest = static_cast<long long>(selfLoad);
    for (const auto& [host, load] : m_Loads)
        if (host != self && load < lowest) {
            best = host;
            lowest = load;
        }
    return best;
}

// Counts players sent to a host before its own figure shows them, so several picks in a row do not
// all land on the same one. The next completed Sweep replaces the estimate.
void RedisRoomDirectory::AddExpectedLoad(const std::string& host) {
    if (auto found = m_Loads.find(host); found != m_Loads.end()) ++found->second;
}

void RedisRoomDirectory::Tick(std::size_t load) {
    const double now = Now();
    if (!Reachable()) {
        if (now >= m_NextRetry) {
            // Set before the attempt, because Connect sets no retry time when a connection cannot
            // be opened; without it every Tick would try again and could block for the command
            // timeout.
            m_NextRetry = now + RetrySeconds;
            Connect();
        }
        return;
    }
    // A busy server polls many times a millisecond; the changes can wait that long.
    if (now < m_NextRead) return;
    m_NextRead = now + ReadSeconds;
    ReadChanges();
    if (Reachable() && now >= m_NextBeat) {
        // Three beats fit into one lifetime of the key: with 3 seconds it is renewed about every
        // second, so one late beat does not make us look dead.
        m_NextBeat = now + m_Settings.LivenessSeconds / 3;
        Heartbeat(load);
        Sweep();
    }
}

// The liveness key's value is the load, so one MGET in Sweep tells both who is alive and how busy
// they are. The hosts set does not expire and is how others learn which keys to ask for.
void RedisRoomDirectory::Heartbeat(std::size_t load) {
    const auto replies = m_Commands.Pipeline({
        {"SET", Key("alive:", m_Settings.Self), std::to_string(load), "PX",
         std::to_string(std::lround(m_Settings.LivenessSeconds * 1000))},
        {"SADD", Key("hosts", ""), m_Settings.Self},
    });
    if (replies.empty()) LoseConnection();
}

void RedisRoomDirectory::ReadChanges() {
    while (RedisReplyPtr message = m_Subscription.NextPushed()) {
        const auto parts = ReplyElements(message.get());
        const auto kind = parts.size() == 3 ? ReplyString(parts[0]) : std::nullopt;
        // A published message has three parts: the kind, the channel and the payload. Anything
        // else is skipped.
        const auto payload = kind == "message" ? ReplyString(parts[2]) : std::nullopt;
        const auto listing = payload ? DecodeStoredListing(*payload) : std::nullopt;
        if (!listing || listing->Host == m_Settings.Self) continue; // ours are in the copy already
        if (!listing->Removed) {
            m_Cache.Publish(*listing);
        } else if (auto known = m_Cache.Find(listing->Name); known && known->Host == listing->Host) {
            m_Cache.Remove(listing->Name); // a late removal never takes a newer room of that name
        }
    }
    // NextPushed also ends the loop with null when the connection failed, so that case is told
    // apart here.
    if (!m_Subscription.IsOpen()) LoseConnection();
}

// Asks for the liveness key of each known host; one without a value has expired and its host is
// dead. A dead host's records, reservations and set entries are deleted, so several processes may
// sweep the same host and find less to do.
void RedisRoomDirectory::Sweep() {
    auto hosts = m_Commands.Command({"SMEMBERS", Key("hosts", "")});
    if (!hosts) return LoseConnection();
    std::vector<std::string> names;
    for (const redisReply* host : ReplyElements(hosts.get()))
        if (auto name = ReplyString(host)) names.push_back(*name);
    if (names.empty()) return;
    std::vector<std::string> get = {"MGET"};
    for (const std::string& name : names)
        get.push_back(Key("alive:", name));
    auto loads = m_Commands.Command(get);
    if (!loads) return LoseConnection();
    const auto values = ReplyElements(loads.get());
    // Names and loads are matched by position, so a reply of another length cannot be used.
    if (values.size() != names.size()) return;
    std::map<std::string, long long> live;
    std::vector<std::string> dead;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (auto load = ReplyString(values[i]))
            live[names[i]] = std::max(0LL, std::atoll(load->c_str()));
        else
            dead.push_back(names[i]);
    }
    for (const std::string& host : dead) {
        auto rooms = m_Commands.Command({"SMEMBERS", Key("rooms-of:", host)});
        if (!rooms) return LoseConnection();
        std::vector<std::vector<std::string>> cleanup;
        for (const redisReply* room : ReplyElements(rooms.get())) {
            auto name = ReplyString(room);
            if (!name) continue;
            // Only while it is still that host's: the name may have gone to a new room since.
            auto owner = m_Commands.Command({"HGET", Key("room:", *name), "host"});
            if (ReplyString(owner.get()) == host)
                cleanup.push_back({"DEL", Key("room:", *name), Key("seats:", *name)});
        }
        cleanup.push_back({"DEL", Key("rooms-of:", host)});
        cleanup.push_back({"SREM", Key("hosts", ""), host});
        // The two commands added after the loop keep this pipeline from being empty, so no replies
        // means failure.
        if (m_Commands.Pipeline(cleanup).empty()) return LoseConnection();
    }
    // Replaced only after the whole sweep succeeded; an early return keeps the previous loads.
    m_Loads = std::move(live);
    ForgetRoomsNotOf(m_Loads);
}

// Names are collected first so that the cache is not changed while it is walked.
void RedisRoomDirectory::ForgetRoomsNotOf(const std::map<std::string, long long>& liveHosts) {
    std::vector<std::string> gone;
    for (const RoomListing& room : m_Cache.AllRooms())
        if (room.Host != m_Settings.Self && !liveHosts.contains(room.Host)) gone.push_back(room.Name);
    for (const std::string& name : gone)
        m_Cache.Remove(name);
}

// Reachable is asked again for each room because Publish may lose the connection halfway.
void RedisRoomDirectory::Republish() {
    for (const RoomListing& room : m_Cache.AllRooms())
        if (room.Host == m_Settings.Self && Reachable()) {
            m_Commands.Command({"HSET", Key("room:", room.Name), "host", room.Host});
            Publish(room);
        }
}

// Sweep runs first so that m_Loads names only live hosts. A listing counts only if it names the
// host whose set led to it, which leaves out a name that has since moved to another process. Other
// hosts' rooms that were not found are dropped from the cache.
void RedisRoomDirectory::Reload() {
    Sweep();
    if (!Reachable()) return;
    std::map<std::string, RoomListing> found;
    for (const auto& [host, load] : m_Loads) {
        if (host == m_Settings.Self) continue;
        auto rooms = m_Commands.Command({"SMEMBERS", Key("rooms-of:", host)});
        if (!rooms) return LoseConnection();
        std::vector<std::vector<std::string>> reads;
        for (const redisReply* room : ReplyElements(rooms.get()))
            if (auto name = ReplyString(room)) reads.push_back({"HGET", Key("room:", *name), "listing"});
        for (const RedisReplyPtr& reply : m_Commands.Pipeline(reads)) {
            auto bytes = ReplyString(reply.get());
            auto listing = bytes ? DecodeStoredListing(*bytes) : std::nullopt;
            if (listing && listing->Host == host && !listing->Removed) found[listing->Name] = *listing;
        }
    }
    for (const RoomListing& room : m_Cache.AllRooms())
        if (room.Host != m_Settings.Self && !found.contains(room.Name)) m_Cache.Remove(room.Name);
    for (const auto& [name, listing] : found)
        m_Cache.Publish(listing);
}
