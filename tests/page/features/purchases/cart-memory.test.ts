import { describe, expect, it } from 'vitest';
import { CartMemory } from '../../../../web/features/purchases/cart-memory';
import type { ShopperEvent } from '../../../../web/service/events';

const visitor = { id: 'v-1' } as ShopperEvent['visitor'];
const event = (activity: string, extra: Partial<ShopperEvent> = {}): ShopperEvent => ({ t: 0, visitor, activity, ...extra }) as ShopperEvent;

describe('cart memory', () => {
  it('an order without its own product shows the last product added, with its picture', () => {
    const cart = new CartMemory();
    cart.note(event('add_to_cart', { product: 'Oak Chair', image: 'https://cdn.example.com/chair.jpg' }));
    expect(cart.note(event('order', { amount: 1200 }))).toEqual({ title: 'Oak Chair', image: 'https://cdn.example.com/chair.jpg', amount: expect.stringContaining('1,200') });
    expect(cart.cartOf('v-1')).toEqual([]);
  });

  it('an order’s own product and picture win; an amount that is not a number reads as 0', () => {
    const cart = new CartMemory();
    cart.note(event('add_to_cart', { product: 'Oak Chair' }));
    const order = cart.note(event('order', { product: 'Lamp', image: 'https://cdn.example.com/lamp.jpg', amount: Number.NaN }));
    expect(order?.title).toBe('Lamp');
    expect(order?.image).toBe('https://cdn.example.com/lamp.jpg');
    expect(order?.amount).toMatch(/0/);
  });

  it('keeps the last 12; a removal takes the first of that title; leaving forgets both memories', () => {
    const cart = new CartMemory();
    for (let i = 1; i <= 13; i++) cart.note(event('add_to_cart', { product: `P${i}` }));
    expect(cart.cartOf('v-1').map((p) => p.title)).toEqual(Array.from({ length: 12 }, (_, i) => `P${i + 2}`));
    cart.note(event('remove_from_cart', { product: 'P5' }));
    expect(cart.cartOf('v-1').map((p) => p.title)).not.toContain('P5');
    cart.note(event('leave'));
    expect(cart.cartOf('v-1')).toEqual([]);
    expect(cart.note(event('order'))?.title).toBe('');
  });

  it('a picture that is not an https or packaged address is dropped', () => {
    const cart = new CartMemory();
    cart.note(event('add_to_cart', { product: 'Oak Chair', image: 'javascript:alert(1)' }));
    expect(cart.note(event('order'))?.image).toBeNull();
  });
});
