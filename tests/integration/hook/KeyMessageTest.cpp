// KeyboardProc's forwarding rule, as the receiving window's program sees
// it: a key-down or key-up message by bit 31 of the key data, for every
// code of 0 or more, to the stored window only, and always the answer 0.
// All calls go out over one connection in order, so a message that should
// not have been sent would show before the ones that follow it.

#include "HookLibraryFixture.h"

#include "platform/keyboard/KeyData.h"

namespace krvhook::test {
namespace {

using keyboard::KeyData;

constexpr std::uint32_t NoWindow = 0;
constexpr int A = 65, B = 66, C = 67, M = 77, N = 78, Shift = 16, Z = 90;
constexpr std::uint32_t AScan = 30, BScan = 48, CScan = 46, MScan = 50, NScan = 49, ShiftScan = 42,
                        ZScan = 44;
// Codes the original platform passes: HC_ACTION, HC_NOREMOVE, and a
// negative one that a procedure must only pass on.
constexpr int Action = 0, NoRemove = 3, Negative = -1;

struct TMessageRow {
    std::vector<std::string> Commands;
    std::vector<std::string> Received; // by the receiving window, in order
};

TEST_F(KeyReceiving, SendsKeyDownOrKeyUpByTheTransitionBitForCodesFromZero) {
    const TMessageRow rows[] = {
        {{Set(OtherWindow), Call(Action, A, KeyData(AScan, false, false))}, {}},
        {{Set(NoWindow), Call(Action, B, KeyData(BScan, false, false))}, {}},
        {{Set(ReceivingWindow), Call(Negative, C, KeyData(CScan, false, false))}, {}},
        {{Call(Action, M, KeyData(MScan, false, false))}, {"key 77 down"}},
        {{Call(Action, M, KeyData(MScan, true, false))}, {"key 77 down"}},
        {{Call(Action, M, KeyData(MScan, true, true))}, {"key 77 up"}},
        {{Call(NoRemove, N, KeyData(NScan, false, false))}, {"key 78 down"}},
        {{Call(Action, Shift, KeyData(ShiftScan, true, true))}, {"key 16 up"}},
        {{Call(Action, Z, KeyData(ZScan, false, false))}, {"key 90 down"}},
    };
    std::vector<std::string> commands, answers, received;
    for (const TMessageRow& row : rows) {
        for (const std::string& command : row.Commands) {
            commands.push_back(command);
            answers.push_back(command.rfind("set:", 0) == 0 ? "set true" : "call 0");
        }
        received.insert(received.end(), row.Received.begin(), row.Received.end());
    }
    EXPECT_EQ(CallHook(commands), answers);
    EXPECT_EQ(ReceivedUpTo(received.back()), received);
}

} // namespace
} // namespace krvhook::test
