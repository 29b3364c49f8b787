#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "puzzle/puzzle_promotion_table.h"

namespace dogsim {

class AudioClip;
class AudioSource;
class GameObject;
class Image;
struct Sprite;
class Text;

/// The puzzle game's screen around the board: pause, peek, restart and
/// exit, the time-up and solved notices of the board, and, once the puzzle
/// is solved, one of the maker's other games with its download link.
class UIPuzzleGame : public Behaviour {
 public:
  // Set by the scene.
  Ref<GameObject> PausePanel;
  Ref<GameObject> FailedPanel;
  Ref<GameObject> SuccessPanel;
  Ref<GameObject> PeekPanel;
  Ref<GameObject> FireWorks;
  Ref<Text> GameNameText;
  Ref<Image> GameIconImage;
  Ref<AudioSource> MusicSource;
  Ref<AudioSource> SoundSource;
  std::shared_ptr<AudioClip> victoryClip;
  std::vector<std::shared_ptr<Sprite>> GameIcons;
  std::string LinkUrl;
  int IconId = 0;
  std::string GameName;
  /// The game promoted for each picture.
  PuzzlePromotionTable promotions;

  void Start() override;

  void PauseGame();
  void ResumeGame();
  /// Clears the pause and time-up panels for a new try.
  void ResetGame();
  void ShowPeek();
  void HidePeek();
  /// Back to the puzzle menu.
  void ExitGame();
  /// The board's time-up notice.
  void GameFailed();
  /// The board's solved notice.
  void GameFinished();
  /// Opens the promoted game's store link.
  void DownLoad();

 private:
  void ShowPromotedGame();
};

}  // namespace dogsim
