#pragma once

#include <QByteArray>
#include <QString>

// What the stand-in sends for one request, after an optional delay: a status and a body (any
// bytes, NUL included); nothing at all, the connection dropped; or a body cut off, the connection
// dropped after part of it; or a trickle, the head at once and then the body one byte at a time.
// A reply marked served carries the shop's own answer, the request served first as it would be
// unscripted (a write is stored), so that its ending can lose an answer after the write.
struct StandinReply {
    enum class Ending { Complete, Dropped, CutOff, Drip };

    int status = 200;
    QByteArray body;
    int delayMs = 0;
    Ending ending = Ending::Complete;
    int dripMs = 0;
    QByteArray location = {};   // sent as the "Location" header when not empty
    bool fromShop = false;

    static StandinReply text(const QString& body, int status = 200) { return {status, body.toUtf8(), 0, Ending::Complete}; }
    static StandinReply bytes(const QByteArray& body, int status = 200) { return {status, body, 0, Ending::Complete}; }
    // A redirect (301, 302, 303, 307, 308) to the address, without a body.
    static StandinReply redirect(int status, const QString& location)
    {
        return {status, {}, 0, Ending::Complete, 0, location.toUtf8()};
    }
    // The whole request is read, then the connection is closed without an answer.
    static StandinReply drop() { return {0, {}, 0, Ending::Dropped}; }
    // The head announces one byte more than the body; the connection closes after the body.
    static StandinReply cutOff(const QString& body) { return {200, body.toUtf8(), 0, Ending::CutOff}; }
    // The head at once, then the body one byte every so many milliseconds.
    static StandinReply drip(const QString& body, int everyMs) { return {200, body.toUtf8(), 0, Ending::Drip, everyMs}; }
    // The same ending over the shop's answer to the request: `StandinReply::drop().served()` stores
    // a booking and drops the connection before its answer.
    StandinReply served() const
    {
        StandinReply shop = *this;
        shop.fromShop = true;
        return shop;
    }
    StandinReply after(int ms) const
    {
        StandinReply delayed = *this;
        delayed.delayMs = ms;
        return delayed;
    }
};
