// Notes the moment the built shop is first on screen: the animation frame after the stage
// first drew it, when that drawing has been handed to the screen. The start-up benchmark times
// launch to this note.

export interface FirstFrameDeps {
  /** Whether the stage has drawn its built shop at least once. */
  drawn(): boolean;
  frame(fn: () => void): void;
  note(text: string): void;
  /** Page time in ms. */
  perf(): number;
}

export function noteFirstShopFrame(deps: FirstFrameDeps): void {
  const look = () => {
    if (!deps.drawn()) {
      deps.frame(look);
      return;
    }
    deps.frame(() => deps.note(`first-shop-frame page_ms=${Math.round(deps.perf())}`));
  };
  deps.frame(look);
}
