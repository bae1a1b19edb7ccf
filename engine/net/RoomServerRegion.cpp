// The room server as one process of a region that shares its room directory: creates go to the
// least-loaded process, joins reserve their seat in the directory first, and a client whose room lives
// elsewhere is sent there with a signed, short-lived ticket that the host checks before letting it in.
#include "engine/net/RoomServer.h"

#include "engine/net/Enet.h"

void RoomServer::Redirect(ServerSession& session, MessageType operation, const SeatTicket& ticket) {
    const auto address = ParseServerAddress(ticket.Host);
    if (!address) return Fail(session, operation, ErrorCode::DirectoryUnreachable);
    m_Directory->AddExpectedLoad(ticket.Host);
    Send(session,
         RedirectMessage{operation, address->Host, address->Port, SignTicket(ticket, m_Config.TicketSecret)});
}

std::string RoomServer::NewSeatId() {
    static constexpr char Digits[] = "0123456789abcdef";
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(32, '0'); // 128 random bits: seats are never guessed, and never collide
    for (char& c : id)
        c = Digits[digit(m_Random)];
    return id;
}

bool RoomServer::CreateElsewhere(ServerSession& session, const std::string& name) {
    if (!m_Directory->Reachable()) return false; // refused by the caller with the cause
    const std::string host = m_Directory->LeastLoadedHost(m_Config.HostName, m_Sessions.size());
    if (host == m_Config.HostName) return false;
    Redirect(session, MessageType::CreateRoom,
             SeatTicket{MessageType::CreateRoom, name, NewSeatId(), host,
                        UnixMilliseconds() + m_Config.TicketSeconds * 1000});
    return true;
}

bool RoomServer::JoinReserved(ServerSession& session, MessageType operation, const std::string& name,
                              bool last) {
    const std::string seat = NewSeatId();
    const auto reservation = m_Directory->ReserveSeat(name, seat, m_Config.TicketSeconds);
    using Seat = IRoomDirectory::Seat;
    switch (reservation.Result) {
    case Seat::Reserved:
        break;
    case Seat::Unreachable:
        Fail(session, operation, ErrorCode::DirectoryUnreachable);
        return true;
    case Seat::Full:
    case Seat::Closed:
    case Seat::Missing:
        if (!last) return false;
        Fail(session, operation,
             operation == MessageType::JoinRandomRoom ? ErrorCode::NoMatchFound
             : reservation.Result == Seat::Full       ? ErrorCode::RoomFull
             : reservation.Result == Seat::Closed     ? ErrorCode::RoomClosed
                                                      : ErrorCode::RoomNotFound);
        return true;
    }
    if (reservation.Host != m_Config.HostName) {
        Redirect(session, operation,
                 SeatTicket{operation, name, seat, reservation.Host, reservation.ExpiresAtMs});
        return true;
    }
    ServerRoom* room = RoomToEnter(session, operation, name);
    if (room) EnterRoom(session, *room, false); // publishes the new count before the seat is given back
    m_Directory->ReleaseSeat(name, seat);
    return true;
}

void RoomServer::OnPresentTicket(ServerSession& session, PresentTicketMessage& message) {
    const auto ticket =
        m_Directory->Shared() ? ReadTicket(message.Ticket, m_Config.TicketSecret) : std::nullopt;
    if (!ticket) {
        ++m_Stats.Refused;
        Bad(session);
        return Fail(session, MessageType::PresentTicket, ErrorCode::TicketRefused);
    }
    const MessageType op = ticket->Operation;
    if (ticket->Host != m_Config.HostName || ticket->ExpiresAtMs < UnixMilliseconds() ||
        m_UsedTickets.contains(ticket->Seat))
        return Fail(session, op, ErrorCode::TicketRefused);
    if (session.Room) return Fail(session, op, ErrorCode::InvalidOperation);
    m_UsedTickets.emplace(ticket->Seat, ticket->ExpiresAtMs);
    if (op == MessageType::CreateRoom) {
        session.CreatePass = ticket->Room; // the client's create follows
        return;
    }
    ServerRoom* room = RoomToEnter(session, op, ticket->Room);
    if (room) EnterRoom(session, *room, false);
    m_Directory->ReleaseSeat(ticket->Room, ticket->Seat);
}
