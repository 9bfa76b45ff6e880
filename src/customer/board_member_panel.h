#pragma once

#include "core/answer_shape.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class CrLfTextBox;
class GridModel;
class PanelButton;
class PictureLabel;
class PictureList;
class PlaceholderBox;
class QLabel;
class QWidget;
class SpreadGrid;
class WaitPicture;
struct MemberListRecord;

// The member on display in the board's member panel, as the detail load keeps it for the save.
struct BoardMember {
    QString numt;
    QString names;
    QString phone;
    QString memo;
    QString careful = QStringLiteral("N");
    QString level;
    QString levelfrozen;
    QString levelnum;
    QString deny = QStringLiteral("N");
    QString pointcheck = QStringLiteral("N");
    QString snsi = QStringLiteral("N");
    QString snsf = QStringLiteral("N");
    QString snsb = QStringLiteral("N");
    QString snse = QStringLiteral("N");
    QString name2;
    QString lastzzimnames;
    QString add_phone1;
    QString add_phone2;
    QString add_phone3;
    // The detail's fields that the loaded answer did not carry: the save leaves them out.
    QStringList missing;
    // Whether a load of the details of numt worked: only then is the record saved, as it sends
    // every field back.
    bool detailsLoaded = false;
};

// The board's controls that the member panel drives.
struct BoardMemberControls {
    QWidget* window;
    PlaceholderBox* search;                 // txtS(0)
    std::array<PlaceholderBox*, 2> boxes;   // txtA(0) name, txtA(1) phone
    CrLfTextBox* memo;                      // txtA2(0)
    PictureLabel* caution;                  // picA(0)
    PanelButton* save;                      // CMD(20)
    QLabel* lastBooking;                    // lb직전예약
    QLabel* totalCount;                     // lb총예약수
    QLabel* totalPersons;                   // lb총예약인원
    QLabel* cancelled;                      // lb예약취소
    QLabel* noShows;                        // lb노쇼
    SpreadGrid* history;                    // SPR(2)
    SpreadGrid* results;                    // SPR(3)
    std::array<QWidget*, 3> panels;         // picFrame(0..2): calls, history, results
    WaitPicture* wait;                      // picWait
    const PictureList* pictures;            // the board's ImgBtn: 1 caution off, 2 on
};

// What a member search that failed does: tell staff with a box and keep the panel (a search they
// started), or, on an incoming call's road, where no box may stop the call, write the main log and
// show the caller's number with no member and a text on the panel that the search failed.
enum class SearchFailure { Tell, Log };

// The member panel of the reservation board: the member search, the member's details and
// reservation history, the associate-member registration and the member save. Every request waits
// in a nested loop; the latest search decides what the panel shows: an answer that comes back
// after a newer search (회원검색A, 회원정보_Load_PhoneT) began is dropped, and so are the
// member's details and history that an overtaken search was loading.
class BoardMemberPanel
{
public:
    explicit BoardMemberPanel(const BoardMemberControls& controls) : c(controls) {}

    BoardMember m_Member;

    bool 입력란_초기화();
    bool 회원정보A_Clear(bool bKeepCounters);
    // False when the search failed, or a newer search or the window's end overtook it.
    bool 회원검색A(bool bAll, SearchFailure onFailure);
    // False when the read failed (or the window's end or a newer search overtook it): the panel and
    // the record then keep what they held.
    bool 회원정보A_NumT(const QString& numt);
    // The member on display loaded again after a save; false when the load failed (the panel then
    // keeps what it showed and says so). Without a member on display it clears the panel.
    bool ReloadMember();
    bool 준회원등록B();
    bool 회원정보A_Save();
    bool 예약이력A(const QString& numt);
    // False only when the lookup failed (staff are told); callers then go no further.
    bool 회원정보_Load_PhoneT(const QString& phone);
    // A newer caller overtakes the search that waits (its answer is dropped) and takes the panel at
    // once: the number in the search box and in the phone box, nobody's details, until its own search
    // answers. Whatever staff open from the board meanwhile takes this caller, never the one before.
    void ShowCaller(const QString& number);

private:
    // True when a newer search began after the one numbered search.
    bool overtaken(int search) const;
    // The members for text, the wait picture shown meanwhile (members has no value when the search
    // failed); false when the window went away or a newer search overtook the one numbered search.
    bool awaitMembers(int search, const QString& logHead, const QString& text,
                      std::optional<QList<MemberListRecord>>& members);
    void showFound(const MemberListRecord& member);
    void loadMember(const MemberListRecord& member);
    std::optional<ReadAnswer> fetchDetail(const QString& numt);
    void showDetail(const QString& numt, const ReadAnswer& answer);
    void showNewMember();
    void showCallerNumber(const QString& number);
    void showCallerNotSearched(const QString& number);
    void showHistory(const struct MemberHistory& history);
    // A text on the panel, in lb직전예약, that tells what could not be read.
    void showFailure(const QString& text);
    // Puts one of the side's lists in front (none with -1); the one in front.
    void showPanel(int index);
    int shownPanel() const;

    BoardMemberControls c;
    int m_searchSerial = 0;
    // The list that was in front when the searches still waiting began.
    std::optional<int> m_panelBeforeSearch;
};
