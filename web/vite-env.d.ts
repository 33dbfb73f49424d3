// Vite's "?raw" imports give a file's text.
declare module '*.svg?raw' {
  const text: string;
  export default text;
}
