#include "Tests/Servers/SignIn/CommitMoment.h"
#include "Tests/Servers/SignIn/Roads.h"
#include "Tests/Servers/SignIn/SecretSearch.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <mutex>
#include <sstream>
#include <tuple>

namespace quen::test {

namespace {

using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* right = Server::password;
constexpr const char* wrong = "waterland 1865";
constexpr const char* changed = "looking glass";

/// What happens to a server and a person's home before an operation.
enum class Before {
    nothing,
    rightIsKept, ///< in the client's own files
    wrongIsKept,
    passwordChanges, ///< at the server, or the key's passphrase
    hostIsUnknown,
    hostHasChanged,
    homeKnowsNothing, ///< no password, no certificate
};

struct Step {
    Before before = Before::nothing;
    Replies replies = {};
    std::string outcome = "in";
    /// Where that differs, as nothing is kept for it.
    std::string outcomeOfCommandLine = outcome;
};

/// One behaviour: operations in one life of a program. It holds on each way.
struct Row {
    const char* name;
    std::vector<Step> steps;
    /// Questions of all steps together. A command line is a new life each time.
    int secrets = 0;
    int secretsOfCommandLine = 0;
    int decisions = 0;
    int decisionsOfCommandLine = 0;
};

/// Who wants a password, whichever way it travels.
std::vector<Row> passwordRows() {
    const Step dismissed{{}, {.secrets = {}}, "noPassword"};
    return {
        {"nobody may be asked", {{{}, {.mayAsk = false}, "noPassword"}}, 0, 0},
        {"dismissed", {dismissed}, 1, 1},
        {"dismissed, and asked again for the next act", {dismissed, {{}, {{right}}}}, 2, 2},
        {"wrong, then dismissed", {{{}, {{wrong}}, "wrongPassword"}}, 2, 2},
        {"right", {{{}, {{right}}}}, 1, 1},
        {"right after wrong", {{{}, {{wrong, right}}}}, 2, 2},
        {"kept for the process", {{{}, {{right}}}, {{}, {{right}}}}, 1, 2},
        {"kept, and used where nobody may be asked",
         {{{}, {{right}}}, {{Before::rightIsKept}, {.mayAsk = false}}},
         1,
         1},
        {"kept by the client", {{{Before::rightIsKept}, {}}}, 0, 0},
        {"kept by the client, and wrong there", {{{Before::wrongIsKept}, {{right}}}}, 1, 1},
        {"expired", {{{}, {{right}}}, {{Before::passwordChanges}, {{changed}}}}, 2, 2},
        {"expired where nobody may be asked",
         {{{}, {{right}}},
          {{Before::passwordChanges}, {.mayAsk = false}, "wrongPassword", "noPassword"}},
         1,
         1},
    };
}

/// A key of the secure shell with a passphrase.
std::vector<Row> passphraseRows() {
    return {
        {"nobody may be asked", {{{}, {.mayAsk = false}, "keyRefused"}}, 0, 0},
        {"dismissed", {{{}, {.secrets = {}}, "keyRefused"}}, 1, 1},
        {"wrong, then dismissed", {{{}, {{wrong}}, "keyRefused"}}, 2, 2},
        {"right", {{{}, {{right}}}}, 1, 1},
        {"right after wrong", {{{}, {{wrong, right}}}}, 2, 2},
        {"kept for the process", {{{}, {{right}}}, {{}, {{right}}}}, 1, 2},
        {"expired", {{{}, {{right}}}, {{Before::passwordChanges}, {{changed}}}}, 2, 2},
    };
}

/// A host's key: a decision, and no secret.
std::vector<Row> hostKeyRows() {
    const Before unknown = Before::hostIsUnknown;
    return {
        {"unknown, nobody may be asked", {{unknown, {.mayAsk = false}, "hostKeyUnknown"}}},
        {"unknown, no", {{unknown, {.decision = "no"}, "hostKeyUnknown"}}, 0, 0, 1, 1},
        {"unknown, yes", {{unknown, {}}}, 0, 0, 1, 1},
        {"unknown, yes, then known", {{unknown, {}}, {}}, 0, 0, 1, 1},
        {"changed", {{Before::hostHasChanged, {}, "hostKeyChanged"}}},
        {"changed after it was accepted",
         {{unknown, {}}, {Before::hostHasChanged, {}, "hostKeyChanged"}},
         0,
         0,
         1,
         1},
    };
}

/// A server's certificate; the password is in the client's own files.
std::vector<Row> certificateRows() {
    const Before fresh = Before::homeKnowsNothing;
    return {
        {"nobody may be asked", {{fresh, {.mayAsk = false}, "untrustedCertificate"}}},
        {"no", {{fresh, {.decision = "no"}, "untrustedCertificate"}}, 0, 0, 1, 1},
        {"yes", {{fresh, {{right}}}}, 1, 1, 1, 1},
        {"yes, for the process", {{fresh, {{right}}}, {{}, {{right}}}}, 1, 2, 1, 2},
        {"always", {{fresh, {{right}, "always"}}, {{}, {{right}}}}, 1, 2, 1, 1},
    };
}

struct Table {
    const char* name;
    ServerKind kind;
    std::vector<Row> (*rows)();
};

std::ostream& operator<<(std::ostream& out, const Table& table) {
    return out << table.name;
}

class SignInMatrix : public ::testing::TestWithParam<std::tuple<Table, Way>> {
protected:
    SignInMatrix()
        : table_(std::get<Table>(GetParam())), way_(std::get<Way>(GetParam())),
          place_(table_.kind) {
        std::filesystem::create_directory(temporary());
        if (table_.rows == passphraseRows) {
            place_.server().changePassword("", right);
        }
        if (table_.rows == passwordRows && table_.kind == ServerKind::httpsd) {
            trustCertificate();
        }
    }

    const Sandbox& sandbox() const { return place_.sandbox(); }
    std::filesystem::path temporary() const { return sandbox().root() / "temporary"; }
    /// Where servers keep what they know, and a person what the client is to know.
    std::vector<std::filesystem::path> knowingPlaces() const {
        std::vector<std::filesystem::path> places{sandbox().root() / "server",
                                                  sandbox().root() / "repository/conf"};
        if (clientKnows_) {
            places.push_back(place_.clientsFiles() / "auth/svn.simple");
        }
        return places;
    }

    void trustCertificate() {
        const auto road = makeRoad(Way::library, place_, temporary());
        ASSERT_EQ(road->attempt(place_.server().url("first"), {{right}, "always"}), "in");
    }

    void prepare(Before before);
    void walk(const Row& row);
    void lookWhileItRuns();

    const Table table_;
    const Way way_;
    SignInPlace place_;
    SecretSearch search_{{right, wrong, changed}, Server::user};
    std::mutex mutex_;
    std::vector<std::string> foundMeanwhile_;
    std::atomic<bool> clientKnows_ = false;
    int made_ = 0;
    CommitMoment moment_{sandbox(), [this] { lookWhileItRuns(); }};
};

void SignInMatrix::lookWhileItRuns() {
    const std::lock_guard lock(mutex_);
    for (const auto& found : {search_.processesWith(sandbox().root().string(), knowingPlaces()),
                              search_.filesWith(sandbox().root(), knowingPlaces())}) {
        foundMeanwhile_.insert(foundMeanwhile_.end(), found.begin(), found.end());
    }
}

void SignInMatrix::prepare(Before before) {
    const Server& server = place_.server();
    const auto known = sandbox().root() / "server/known";
    switch (before) {
    case Before::nothing: break;
    case Before::rightIsKept:
        server.keepPassword(right);
        clientKnows_ = true;
        break;
    case Before::wrongIsKept: server.keepPassword("kept long ago"); break;
    case Before::passwordChanges: server.changePassword(right, changed); break;
    case Before::hostIsUnknown: sandbox().write(known, ""); break;
    case Before::hostHasChanged:
        sandbox().write(known,
                        "quen-test " + sandbox().read(sandbox().root() / "server/stranger.pub"));
        break;
    case Before::homeKnowsNothing:
        for (const char* const kind : {"auth/svn.simple", "auth/svn.ssl.server"}) {
            for (const auto& entry :
                 std::filesystem::directory_iterator(place_.clientsFiles() / kind)) {
                std::filesystem::remove(entry.path());
            }
        }
        break;
    }
}

void SignInMatrix::walk(const Row& row) {
    SCOPED_TRACE(row.name);
    const int moments = moment_.count();
    int in = 0;
    bool hasChanged = false;
    {
        const auto road = makeRoad(way_, place_, temporary());
        for (const Step& step : row.steps) {
            prepare(step.before);
            hasChanged = hasChanged || step.before == Before::passwordChanges;
            const auto home = filesBelow(place_.home());
            const std::string outcome =
                road->attempt(place_.server().url("made" + std::to_string(++made_)), step.replies);
            EXPECT_EQ(outcome, way_ == Way::commandLine ? step.outcomeOfCommandLine : step.outcome)
                << road->said();
            in += outcome == "in" ? 1 : 0;
            if (step.replies.decision != "always") {
                EXPECT_EQ(filesBelow(place_.home()), home) << "the home is as it was";
            }
        }
        const bool isCommandLine = way_ == Way::commandLine;
        EXPECT_EQ(road->secretsAsked(), isCommandLine ? row.secretsOfCommandLine : row.secrets)
            << road->said();
        EXPECT_EQ(road->decisionsAsked(),
                  isCommandLine ? row.decisionsOfCommandLine : row.decisions)
            << road->said();
        EXPECT_FALSE(search_.isIn(road->said())) << road->said();
        lookWhileItRuns(); // a server is still there
    }
    EXPECT_EQ(moment_.count() - moments, in);
    EXPECT_THAT(foundMeanwhile_, IsEmpty());
    EXPECT_THAT(search_.filesWith(sandbox().root(), knowingPlaces()), IsEmpty());
    EXPECT_THAT(filesBelow(temporary()), IsEmpty());
    foundMeanwhile_.clear();
    if (hasChanged) {
        place_.server().changePassword(changed, right);
    }
    if (table_.rows == passwordRows) {
        place_.server().forgetPassword();
        clientKnows_ = false;
    }
}

TEST_P(SignInMatrix, AsksSoOftenEndsSoAndLeavesNoSecret) {
    for (const Row& row : table_.rows()) {
        walk(row);
    }
}

INSTANTIATE_TEST_SUITE_P(
    On, SignInMatrix,
    ::testing::Combine(::testing::Values(Table{"svnserve", ServerKind::svnserveWithPassword,
                                               passwordRows},
                                         Table{"SASL", ServerKind::svnserveWithSASL, passwordRows},
                                         Table{"basic", ServerKind::httpd, passwordRows},
                                         Table{"digest", ServerKind::httpdWithDigest, passwordRows},
                                         Table{"https", ServerKind::httpsd, passwordRows},
                                         Table{"certificate", ServerKind::httpsd, certificateRows},
                                         Table{"passphrase", ServerKind::sshd, passphraseRows},
                                         Table{"hostKey", ServerKind::sshd, hostKeyRows}),
                       ::testing::Values(Way::commandLine, Way::library, Way::server)),
    [](const auto& each) {
        std::ostringstream name;
        name << std::get<Table>(each.param).name << "_" << std::get<Way>(each.param);
        return name.str();
    });

/// The search finds what is there: each place with a planted secret.
class PlantedSecret : public ::testing::Test {
protected:
    std::vector<std::string> inProcess(const Sandbox::Words& words) const {
        const RunningProgram program(sandbox_, words);
        std::vector<std::string> found;
        // The program has taken its own place by then.
        for (int i = 0; i < 2000 && found.empty(); ++i) {
            found = search_.processesWith(sandbox_.root().string(), {});
            program.endsWithin(std::chrono::milliseconds(5));
        }
        return found;
    }

    Sandbox sandbox_;
    SecretSearch search_{{"wonder land"}, "alice"};
};

TEST_F(PlantedSecret, IsFoundInArguments) {
    EXPECT_THAT(inProcess({"sh", "-c", "sleep 60; : wonder land"}), Not(IsEmpty()));
}

TEST_F(PlantedSecret, IsFoundInAnEnvironment) {
    EXPECT_THAT(inProcess({"env", "PASSWORD=wonder%20land", "sleep", "60"}), Not(IsEmpty()));
}

TEST_F(PlantedSecret, IsFoundInAnOpenFileThatIsGone) {
    const std::string file = (sandbox_.root() / "gone").string();
    EXPECT_THAT(inProcess({"sh", "-c",
                           "printf 'wonder' >" + file + "; printf ' land' >>" + file + "; exec 5<" +
                               file + "; rm " + file + "; exec sleep 60"}),
                Not(IsEmpty()));
}

TEST_F(PlantedSecret, IsFoundInFilesNamesAndTexts) {
    EXPECT_THAT(search_.filesWith(sandbox_.root(), {}), IsEmpty());
    sandbox_.write(sandbox_.root() / "home/deep/kept",
                   "Authorization: Basic YWxpY2U6d29uZGVyIGxhbmQ=");
    sandbox_.write(sandbox_.root() / "home/wonder land", "");
    sandbox_.write(sandbox_.root() / "server/passwd", "alice = wonder land");
    EXPECT_THAT(search_.filesWith(sandbox_.root(), {sandbox_.root() / "server"}),
                ::testing::SizeIs(2));
    EXPECT_TRUE(search_.isIn("D wonder%20land"));
    EXPECT_FALSE(search_.isIn("wonderland"));
}

} // namespace

} // namespace quen::test
