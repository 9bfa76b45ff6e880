#pragma once

#include "core/answer_shape.h"

#include <QString>

// Every read of the backend that the program shows, acts on or stores, declared once: its endpoint,
// the shape of a whole answer, and what staff see when it fails (an empty text: the reader keeps
// what it showed, writes the failure to the main log, and tries again where it says so). Readers
// ask through BackendRequest(label, read).read(), or judge an answer they fetched themselves with
// judge().
struct BackendRead
{
    QString path;
    AnswerShape shape;
    QString failure;

    // The answer judged by the shape; one that came whole with the status 200 tells the backend's
    // return whether the path answered (an error page: it failed).
    ReadAnswer judge(const QString& answer, HttpOutcome outcome, int status) const;
};

// Whether a read is declared for the path: its answers are judged (BackendRead::judge), and the
// judgement tells the backend's return (core/backend_return.h) how the path answered.
bool IsDeclaredRead(const QString& path);

namespace reads {

// The shop's data the board runs on, read at login and asked again until it loads.
const BackendRead& ShopList();        // the administrative shop list (member number, telephone)
const BackendRead& ShopSwitches();    // the POS and feature switches
const BackendRead& Coupons();
const BackendRead& Settings();        // the reservation settings, at login and in the settings window
const BackendRead& Notices();         // the message switches of the settings window
const BackendRead& Staff();
const BackendRead& Tables();
const BackendRead& Credit();          // the remaining message credit
const BackendRead& Reservations();    // the reservation list, of every day or of one

// The customer side.
const BackendRead& MemberSearch();    // the member list of a search by name or phone
const BackendRead& MemberByPhone();   // the member's name by phone
const BackendRead& MemberDetail();
const BackendRead& MemberCars();
const BackendRead& MemberHistory();   // the member's reservations
const BackendRead& Booking();         // one reservation, for the entry window
const BackendRead& MemberWithdrawal(); // the withdrawal's answer: done, or the member's pending orders
const BackendRead& MemberWithdrawalDespiteOrders(); // the withdrawal of a member with pending orders: done

// Messaging, templates, table requests.
const BackendRead& CannedPhrases();
const BackendRead& MessageHistory();
const BackendRead& KakaoTemplate();
const BackendRead& OrderAddress();    // the shop's order address, from the shop login's answer
const BackendRead& RequestSwitch();   // whether the shop shows table requests
const BackendRead& TableRequests();

} // namespace reads
